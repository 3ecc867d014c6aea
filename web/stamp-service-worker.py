#!/usr/bin/env python3
"""Writes the site's sw.js: the template with the build's files and their SHA-256 hashes, and a
build name made of those hashes, so any changed file makes a new cache.

Usage: stamp-service-worker.py TEMPLATE SITE_DIR
Run it again on a copied site after changing a file there: that is a new build.
"""
import hashlib
import json
import pathlib
import sys

# What the game needs to start and play with no network.
PATTERNS = ["index.html", "brisvan2.js", "brisvan2.wasm", "brisvan2.data", "manifest.webmanifest",
            "fonts/*.woff2", "icons/*.png"]


def main(template, site):
    site = pathlib.Path(site)
    files = {}
    for pattern in PATTERNS:
        found = sorted(site.glob(pattern))
        if not found:
            sys.exit(f"stamp-service-worker: nothing in {site} matches {pattern}")
        for path in found:
            files[path.relative_to(site).as_posix()] = hashlib.sha256(path.read_bytes()).hexdigest()
    build = hashlib.sha256("".join(f"{k}:{v}\n" for k, v in sorted(files.items())).encode()).hexdigest()[:16]
    text = pathlib.Path(template).read_text()
    text = text.replace("@BUILD@", build).replace("@FILES@", json.dumps(files, indent=2, sort_keys=True))
    (site / "sw.js").write_text(text)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])

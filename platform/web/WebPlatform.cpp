#include "platform/web/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/services/Log.h"

namespace platform {
namespace {

// A string made by JavaScript, freed here.
std::string Take(char* text) {
    std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return owned ? std::string(owned.get()) : std::string();
}

// The JavaScript in EM_JS is not C++.
// clang-format off
EM_JS(int, brisvan2_is_touch, (),
      { return (navigator.maxTouchPoints || 0) > 0 || "ontouchstart" in window ? 1 : 0; });

EM_JS(char*, brisvan2_browser_text, (int which), {
    let text = "";
    if (which == 0) {
        text = (navigator.language || "en").toLowerCase().split("-")[0];
    } else if (which == 1) {
        const ua = navigator.userAgentData;
        text = ua && ua.brands && ua.brands.length ? ua.brands[ua.brands.length - 1].brand
                                                   : navigator.userAgent.split(" ").pop();
    } else if (which == 2) {
        text = (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || "Web";
    } else {
        // Made once and kept with the page's data: 32 hex digits, as the desktop's. A browser that
        // refuses storage gets one per visit. Anything else under the key (a hand's or another
        // program's) is kept under a key of its own with the time before a new id takes its place,
        // and left as it is when it cannot be; a line after the id says what happened.
        const key = "brisvan2.deviceId";
        let stored = null;
        let note = "";
        try {
            stored = localStorage.getItem(key);
        } catch (e) {
            note = "cannot read localStorage " + key + " (" + ((e && e.name) || "Error") + "); this visit has an id of its own";
        }
        const isId = s => s !== null && s.length === 32 && [...s].every(c => "0123456789abcdef".includes(c));
        if (isId(stored)) {
            text = stored;
        } else {
            const bytes = new Uint8Array(16);
            crypto.getRandomValues(bytes);
            text = Array.from(bytes, b => b.toString(16).padStart(2, "0")).join("");
            let replace = !note;
            if (stored !== null) {
                const shown = stored.length > 40 ? stored.length + " characters" : JSON.stringify(stored);
                const stamp = new Date().toISOString().replace(/[-:]/g, "").slice(0, 15) + "Z";
                const aside = key + ".corrupt-" + stamp;
                try {
                    localStorage.setItem(aside, stored);
                    note = "localStorage " + key + " held no device id (" + shown + "); kept aside as " + aside + ", a new id made";
                } catch (e) {
                    replace = false;
                    note = "localStorage " + key + " held no device id (" + shown + ") and it could not be kept aside (" +
                           ((e && e.name) || "Error") + "); it is left as it is, and this visit has an id of its own";
                }
            }
            if (replace) {
                try {
                    localStorage.setItem(key, text);
                } catch (e) {
                }
            }
        }
        if (note) text += "\n" + note;
    }
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

EM_JS(int, brisvan2_open_url, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener");
    return opened === null ? 0 : 1;
});

// 1: a share sheet took it, 2: copied to the clipboard, 0: neither is there.
EM_JS(int, brisvan2_share, (const char* textPtr), {
    const text = UTF8ToString(textPtr);
    if (navigator.share) {
        navigator.share({text : text}).catch(() => {});
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(() => {});
        return 2;
    }
    return 0;
});
EM_JS(int, brisvan2_prefers_dark, (), {
    return window.matchMedia && window.matchMedia("(prefers-color-scheme: dark)").matches ? 1 : 0;
});

// One theme-color for the page, the game's own: a pair kept for the system's light and dark
// would follow the phone's setting while the game shows the other.
EM_JS(void, brisvan2_show_theme, (const char* hexPtr, int dark), {
    const hex = UTF8ToString(hexPtr);
    const metas = Array.from(document.querySelectorAll('meta[name="theme-color"]'));
    metas.slice(1).forEach(m => m.remove());
    let meta = metas[0];
    if (!meta) {
        meta = document.createElement("meta");
        meta.name = "theme-color";
        document.head.appendChild(meta);
    }
    meta.removeAttribute("media");
    meta.content = hex;
    // The page's own parts (its background, the cover) take the theme's colours from the class.
    document.documentElement.classList.toggle("dark", dark != 0);
    document.documentElement.style.setProperty("--paper", hex);
    // For the next load's first paint, before the game runs.
    try {
        localStorage.setItem("brisvan2.theme", dark ? "dark" : "light");
    } catch (e) {
    }
});
// A code of letters and hyphens only reaches the page; anything else leaves the page's own.
EM_JS(void, brisvan2_show_language, (const char* codePtr), {
    const code = UTF8ToString(codePtr);
    if (new RegExp("^[A-Za-z]{2,8}(-[A-Za-z0-9]{1,8})*$").test(code)) document.documentElement.lang = code;
});
// clang-format on

std::string Hex(engine::Color c) {
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

} // namespace

WebPlatform::WebPlatform()
    : mobile_(brisvan2_is_touch() != 0), model_(Take(brisvan2_browser_text(1))),
      system_(Take(brisvan2_browser_text(2))), deviceId_(Take(brisvan2_browser_text(3))),
      language_(Take(brisvan2_browser_text(0))) {
    if (language_.empty()) language_ = "en";
    if (const auto end = deviceId_.find('\n'); end != std::string::npos) {
        engine::Log::Warning("Platform: " + deviceId_.substr(end + 1));
        deviceId_.resize(end);
    }
}

bool WebPlatform::PrefersDarkTheme() const {
    return brisvan2_prefers_dark() != 0;
}

void WebPlatform::ShowThemeColor(engine::Color background) {
    // A dark background is the dark theme: light paper has most of its light.
    const bool dark = background.r + background.g + background.b < 1.5f;
    brisvan2_show_theme(Hex(background).c_str(), dark ? 1 : 0);
}

void WebPlatform::ShowLanguage(std::string_view language) {
    brisvan2_show_language(std::string(language).c_str());
}

bool WebPlatform::OpenURL(std::string_view url) {
    // The game's own links only: a page is no place to hand other schemes to.
    if (!url.starts_with("https://") && !url.starts_with("http://") && !url.starts_with("mailto:")) {
        engine::Log::Warning("Web: not opening a link of another kind: " + std::string(url));
        return false;
    }
    const bool opened = brisvan2_open_url(std::string(url).c_str()) != 0;
    if (!opened) engine::Log::Warning("Web: the browser blocked the new tab for " + std::string(url));
    return opened;
}

engine::ShareOutcome WebPlatform::Share(std::string_view text) {
    switch (brisvan2_share(std::string(text).c_str())) {
    case 1:
        engine::Log::Write("Share: offered to the share sheet");
        return engine::ShareOutcome::Offered;
    case 2:
        engine::Log::Write("Share: copied to the clipboard");
        return engine::ShareOutcome::Copied;
    default:
        engine::Log::Warning("Share: this browser has neither a share sheet nor a clipboard");
        return engine::ShareOutcome::Failed;
    }
}

} // namespace platform

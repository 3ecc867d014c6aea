// Solves a board as the state JSON gives it: which quarter turns each slot needs so every slot
// meets exactly as many partner stubs as it has stubs (the game's clear rule), by trying the
// turns of each slot in turn with the counts checked as far as they are known.
const straight = ["cu", "cr", "cd", "cl"];  // clockwise
const diagonal = ["cur", "cdr", "cdl", "cul"];

export function turned(slot, quarters) {
  const out = { ...slot };
  for (const ring of [straight, diagonal])
    ring.forEach((key, i) => { out[ring[(i + quarters) % 4]] = slot[key]; });
  return out;
}

// [stub, dx, dy, partner]: y grows upwards, as the board's grid does.
const meetings = [
  ["cu", 0, 1, "cd"], ["cd", 0, -1, "cu"], ["cl", -1, 0, "cr"], ["cr", 1, 0, "cl"],
  ["cul", 0, 1, "cdl"], ["cul", -1, 0, "cur"], ["cul", -1, 1, "cdr"],
  ["cur", 0, 1, "cdr"], ["cur", 1, 0, "cul"], ["cur", 1, 1, "cdl"],
  ["cdl", 0, -1, "cul"], ["cdl", -1, 0, "cdr"], ["cdl", -1, -1, "cur"],
  ["cdr", 0, -1, "cur"], ["cdr", 1, 0, "cdl"], ["cdr", 1, -1, "cul"],
];

const stubs = slot => [...straight, ...diagonal].filter(k => slot[k]).length;

export function count(slot, at) {
  let n = 0;
  for (const [stub, dx, dy, partner] of meetings) {
    const other = at(slot.x + dx, slot.y + dy);
    if (slot[stub] && other && other[partner]) n++;
  }
  return n;
}

// Quarter turns per slot (in the state's slot order), or null when no turning clears the board.
export function solve(board) {
  const slots = board.slots;
  const turns = new Array(slots.length).fill(0);
  const placed = new Map();
  const key = (x, y) => `${x},${y}`;
  const at = (x, y) => placed.get(key(x, y));
  const all = new Map(slots.map(s => [key(s.x, s.y), s]));
  // A slot's count is final once it and every neighbour are placed.
  const settled = s => meetings.every(([, dx, dy]) => !all.has(key(s.x + dx, s.y + dy)) || placed.has(key(s.x + dx, s.y + dy)));
  function place(i) {
    if (i === slots.length) return true;
    const options = slots[i].s ? [0] : [0, 1, 2, 3];
    for (const q of options) {
      const s = turned(slots[i], q);
      placed.set(key(s.x, s.y), s);
      const ok = [...placed.values()].every(p => !settled(p) || count(p, at) === stubs(p));
      if (ok && place(i + 1)) { turns[i] = q; return true; }
      placed.delete(key(s.x, s.y));
    }
    return false;
  }
  return place(0) ? turns : null;
}

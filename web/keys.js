// Turns the browser's key events into the keys the PC's keyboard buffer
// holds: the key's character, or "\0" and the key's PC scan code for a
// cursor or function key.

// Tab is left to the browser, which moves the focus with it through the
// page's controls; the game gives it no meaning.
const kControlKeys = { Backspace: '\b', Enter: '\r', Escape: '\x1b' };
const kScanCodes = {
  Home: 0x47, ArrowUp: 0x48, PageUp: 0x49, ArrowLeft: 0x4b, ArrowRight: 0x4d,
  End: 0x4f, ArrowDown: 0x50, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
  F1: 0x3b, F2: 0x3c, F3: 0x3d, F4: 0x3e, F5: 0x3f, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43, F10: 0x44,
};
// Function keys reach the game but keep their meaning in the browser too
// (F5 reloads, F1 opens help): the game gives them none.
const kBrowserKeepsDefault = new Set(['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10']);

// The keyboard buffer's text for a key the game can read, or null.
// Shortcuts with Ctrl, Alt or Meta stay the browser's; AltGr still types.
export function pcKey(event) {
  const altGraph = event.getModifierState && event.getModifierState('AltGraph');
  if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return null;
  const key = event.key;
  if (key.length === 1) {
    const code = key.charCodeAt(0);
    // The PC's character set agrees with ours only on printable ASCII.
    return code >= 32 && code <= 126 ? key : null;
  }
  if (key in kControlKeys) return kControlKeys[key];
  if (key in kScanCodes) return '\0' + String.fromCharCode(kScanCodes[key]);
  return null;
}

// Whether the browser's own action for the key is suppressed on the canvas
// (Space and the arrows would scroll).
export function keyPreventsDefault(event) {
  return !kBrowserKeepsDefault.has(event.key);
}

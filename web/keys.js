// Turns the browser's key events into the script language's names of the
// PC's keys (platform/script_language/key_names.h), which the program turns
// into what its keyboard buffer holds: the page names a key, the program's
// one table says what it is.

// Tab is left to the browser, which moves the focus with it through the
// page's controls; the game gives it no meaning.
const kNamedKeys = {
  ' ': 'Space', Backspace: 'Backspace', Enter: 'Enter', Escape: 'Esc',
  ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right',
  Home: 'Home', End: 'End', PageUp: 'PgUp', PageDown: 'PgDn', Insert: 'Ins', Delete: 'Del',
  F1: 'F1', F2: 'F2', F3: 'F3', F4: 'F4', F5: 'F5', F6: 'F6', F7: 'F7', F8: 'F8', F9: 'F9', F10: 'F10',
};
// Function keys reach the game but keep their meaning in the browser too
// (F5 reloads, F1 opens help): the game gives them none.
const kBrowserKeepsDefault = new Set(['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10']);

// The key's name for a key the game can read, or null. Shortcuts with
// Ctrl, Alt or Meta stay the browser's; AltGr still types.
export function pcKeyName(event) {
  const altGraph = event.getModifierState && event.getModifierState('AltGraph');
  if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return null;
  const key = event.key;
  if (key in kNamedKeys) return kNamedKeys[key];
  // A printable ASCII character is its own name; the PC's character set agrees with ours only there.
  if (key.length === 1 && key > ' ' && key <= '~') return key;
  return null;
}

// Makes `key` (a function key, without Ctrl, Alt or Meta) the page's own:
// `action` runs and neither the browser nor the game's key handler
// (brax-io.js, which would pass it on) sees it.
export function takePageKey(key, action) {
  window.addEventListener('keydown', (event) => {
    if (event.key !== key || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    action();
  }, { capture: true });
}

// Whether the browser's own action for the key is suppressed on the canvas
// (Space and the arrows would scroll).
export function keyPreventsDefault(event) {
  return !kBrowserKeepsDefault.has(event.key);
}

// The page's input edges in the program's own terms (InputEdge in
// platform/input_edge.h): platform/web/page_bridge.cpp reads these objects
// and delivers them as they are. The buttons are the mouse driver's bits,
// which are also the bits of a pointer event's `buttons`.
export const kLeftButton = 1;
export const kRightButton = 2;
export const kMiddleButton = 4;
export const kButtons = [kLeftButton, kRightButton, kMiddleButton];

// `name` is the key's name in the script language ("r", "Enter", "Up"), which the program looks up.
export const keyEdge = (name) => ({ kind: 'key', name });
export const moveEdge = (x, y) => ({ kind: 'move', x, y });
export const pressEdge = (button) => ({ kind: 'press', button });
// A press from a touch screen: held down until the program has read it.
export const touchEdge = (button) => ({ kind: 'touch', button });
export const releaseEdge = (button) => ({ kind: 'release', button });

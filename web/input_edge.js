// The page's input edges in the program's own terms (InputEdge in
// platform/input_edge.h): platform/web/page_bridge.cpp reads these objects
// and delivers them as they are. The buttons are the mouse driver's bits,
// which are also the bits of a pointer event's `buttons`.
export const kLeftButton = 1;
export const kRightButton = 2;
export const kMiddleButton = 4;
export const kButtons = [kLeftButton, kRightButton, kMiddleButton];

// `key` is what the keyboard buffer holds: one character, or "\0" and a scan code.
export const keyEdge = (key) => ({ kind: 'key', key });
export const moveEdge = (x, y) => ({ kind: 'move', x, y });
export const pressEdge = (button) => ({ kind: 'press', button });
// A press from a touch screen: held down until the program has read it.
export const touchEdge = (button) => ({ kind: 'touch', button });
export const releaseEdge = (button) => ({ kind: 'release', button });

// The emulated EGA screen's size in pixels, for every part of the page that
// maps onto it (the canvas, the pointer, the pixel under a finger).
export const kScreenWidth = 640;
export const kScreenHeight = 350;

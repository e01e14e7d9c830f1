// Installing and playing offline: registers the service worker (web/sw.js)
// where the browser allows one. (Opened straight from a file, the browser
// loads no module at all: index.html says then that a server is needed.)
export function registerWorker() {
  if (!('serviceWorker' in navigator)) return;
  // Without a worker (a private window, a blocked one) the page plays online as before.
  // Each visit asks for the worker again, so a new version of the page is
  // found at once (it takes over for the next visit); offline the ask fails quietly.
  // Registered once the page has loaded, so that the worker filling its
  // cache does not slow down the first visit's start.
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').then((registration) => registration.update()).catch(() => {});
  });
}

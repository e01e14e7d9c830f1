// Installing and playing offline: registers the service worker (web/sw.js)
// where the browser allows one. Opened straight from a file, the browser
// loads neither the program nor a worker: the page says what it needs.
(function () {
  'use strict';

  if (window.location.protocol === 'file:') {
    const status = document.getElementById('status');
    status.hidden = false;
    status.textContent = 'BRAX needs to be opened from a web server, not from a file: ' +
      'for instance run "python3 -m http.server" in this folder and open http://localhost:8000/.';
    window.Module.onAbort = () => {};  // the failed load of the program says nothing clearer
    return;
  }
  if ('serviceWorker' in navigator) {
    // Without a worker (a private window, a blocked one) the page plays online as before.
    // Each visit asks for the worker again, so a new version of the page is
    // found at once (it takes over for the next visit); offline the ask fails quietly.
    // Registered once the page has loaded, so that the worker filling its
    // cache does not slow down the first visit's start.
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').then((registration) => registration.update()).catch(() => {});
    });
  }
})();

// The browser's storage as the page uses it: localStorage (kept across
// visits) and sessionStorage (one tab's, kept across its reloads). A browser
// that keeps nothing for the page (storage off, a private window that
// refuses it) throws on every use; here that is a store that is not
// `available`, whose reads give null and whose writes say they failed. A
// full store is available: it reads, and its writes say they failed.
class Store {
  constructor(open) {
    this.store = null;
    try {
      // Read, not written: a store that is full still holds what it kept.
      const store = open();
      store.getItem('brax.probe');
      this.store = store;
    } catch {
      // Refused: nothing is kept.
    }
  }

  get available() {
    return this.store !== null;
  }

  get(key) {
    if (!this.store) return null;
    try { return this.store.getItem(key); } catch { return null; }
  }

  // Null when written, else the error that refused it (storage full or off).
  set(key, value) {
    if (!this.store) return new Error('storage is off');
    try {
      this.store.setItem(key, value);
      return null;
    } catch (error) {
      return error;
    }
  }

  remove(key) {
    if (!this.store) return;
    try { this.store.removeItem(key); } catch { /* nothing kept to remove */ }
  }

  // The keys that start with `prefix`.
  keys(prefix) {
    if (!this.store) return [];
    const found = [];
    try {
      for (let i = 0; i < this.store.length; i++) {
        const key = this.store.key(i);
        if (key !== null && key.startsWith(prefix)) found.push(key);
      }
    } catch { /* refused: none */ }
    return found;
  }
}

export const local = new Store(() => window.localStorage);
export const session = new Store(() => window.sessionStorage);

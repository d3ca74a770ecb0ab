// Keeps the lesson working without a network: registers the service worker
// (sw.js) that caches every file of the page. When a newer build has been
// published, the browser installs it beside the running one; as long as
// nobody has touched the page yet, the page lets it take over and reloads
// itself, so the visit shows the new build; otherwise the new build waits
// for the next visit rather than lose what is on the board.
export function keepOffline() {
  const workers = navigator.serviceWorker;
  if (!workers) return;
  let touched = false;
  const touch = () => (touched = true);
  for (const type of ['pointerdown', 'keydown']) addEventListener(type, touch, { capture: true, once: true });
  // A page that came from an older worker reloads when the new one has
  // taken it and is active: WebKit leaves a worker activating for good when
  // the page it claims goes away in the middle.
  const hadWorker = Boolean(workers.controller);
  workers.addEventListener('controllerchange', () => {
    if (!hadWorker || touched) return;
    const worker = workers.controller;
    if (!worker || worker.state === 'activated') location.reload();
    else
      worker.addEventListener('statechange', () => {
        if (worker.state === 'activated' && !touched) location.reload();
      });
  });
  const offer = (worker) => {
    if (worker && hadWorker && !touched) worker.postMessage('take-over');
  };
  workers.register('sw.js').then((registration) => {
    offer(registration.waiting);
    // Asked at once rather than when the browser gets round to it; without
    // a network the old build simply stays.
    if (hadWorker) registration.update().catch(() => {});
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker?.addEventListener('statechange', () => {
        if (worker.state === 'installed') offer(worker);
      });
    });
  }, () => {
    // No worker (a private window, say): the page works online as before.
  });
}

// "終了": closes the tab where the browser lets a page close it (a tab the
// page opened itself, or an installed app's window); where it does not, the
// page says so and nothing else changes.
export const kCannotClose =
  'このブラウザーではページを閉じられません。終わるときは、タブまたはウィンドウを閉じてください。';

export function exitPage(notice, wait = 300) {
  window.close();
  setTimeout(() => {
    if (window.closed) return;
    notice.textContent = kCannotClose;
    notice.hidden = false;
    clearTimeout(notice.timer);
    notice.timer = setTimeout(() => (notice.hidden = true), 8000);
  }, wait);
}

// Where the core cannot start (a browser without WebAssembly SIMD, such as
// Safari before 16.4, or a file that did not come): the first view, which
// looks like a working window, is taken away, and the page says in
// Japanese what to do.
export const kCannotStart =
  'このブラウザーでは円周角の定理を動かせません。新しいブラウザーで開くか、ページを読み込み直してください。';

export function cannotStart(error) {
  console.error(error);
  document.getElementById('first-view')?.remove();
  document.getElementById('still-loading').remove();
  const notice = document.getElementById('notice');
  notice.textContent = kCannotStart;
  notice.hidden = false;
}

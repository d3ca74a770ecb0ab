// "印刷": asks the pupil's name in the page's own dialog, writes it into the
// name line through the core, and prints the window through the browser's
// print dialog (print.css: one landscape page with the stage alone).
// Without a name nothing is printed; cancelling loses nothing.

// The field takes at most this many UTF-16 code units (maxlength), never
// half of a character beyond the BMP.
export const kLongestName = 256;

export function wholeCharacters(text) {
  let t = text.slice(0, kLongestName);
  const last = t.charCodeAt(t.length - 1);
  if (t.length === kLongestName && last >= 0xd800 && last <= 0xdbff) t = t.slice(0, -1);
  return t;
}

// Resolves with the name typed, or '' when cancelled.
export function askName(dialog) {
  const form = dialog.querySelector('form');
  const field = dialog.querySelector('input');
  const cancel = dialog.querySelector('#name-cancel');
  field.value = '';
  let composing = false;
  const onInput = () => {
    const whole = wholeCharacters(field.value);
    if (whole !== field.value && !composing) field.value = whole;
  };
  const onStart = () => (composing = true);
  const onEnd = () => {
    composing = false;
    onInput();
  };
  // Enter that confirms an IME's conversion is the IME's, not OK.
  const onKey = (e) => {
    if (e.key === 'Enter' && (e.isComposing || composing || e.keyCode === 229)) {
      e.stopPropagation();
      e.preventDefault();
    }
  };
  return new Promise((done) => {
    const finish = (value) => {
      field.removeEventListener('input', onInput);
      field.removeEventListener('compositionstart', onStart);
      field.removeEventListener('compositionend', onEnd);
      field.removeEventListener('keydown', onKey);
      form.removeEventListener('submit', onSubmit);
      cancel.removeEventListener('click', onCancel);
      dialog.removeEventListener('cancel', onCancel);
      if (dialog.open) dialog.close();
      done(value);
    };
    const onSubmit = (e) => {
      e.preventDefault();
      if (composing) return;
      finish(wholeCharacters(field.value));
    };
    const onCancel = (e) => {
      e.preventDefault();
      finish('');
    };
    field.addEventListener('input', onInput);
    field.addEventListener('compositionstart', onStart);
    field.addEventListener('compositionend', onEnd);
    field.addEventListener('keydown', onKey);
    form.addEventListener('submit', onSubmit);
    cancel.addEventListener('click', onCancel);
    dialog.addEventListener('cancel', onCancel);
    dialog.showModal();
    field.focus();
  });
}

// The browser's own print command prints the same page.
export function followPrinting(view) {
  addEventListener('beforeprint', () => view.printing(true));
  addEventListener('afterprint', () => view.printing(false));
}

export async function printWindow(dialog, session, view, losePointer) {
  // The dialog takes the pointer, as a modal dialog does on the desktop.
  losePointer();
  const name = await askName(dialog);
  if (!name) return;
  session.writeName(name);
  view.flush();
  // The name line is painted before the page is laid out for printing.
  await new Promise((next) => requestAnimationFrame(() => next()));
  view.printing(true);
  window.print();
  view.printing(false);
}

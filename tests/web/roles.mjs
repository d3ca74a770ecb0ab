// Controls found as a screen reader is told of them, read from the document
// in any engine: the role an element has (its role attribute, else its
// element's own) and its name (aria-labelledby, aria-label, its labels, a
// button's text). Hidden elements count. In Chromium the accessibility tree
// itself is asked as well (layout.test.mjs).

// Selectors of every element of `role` named `name`, each made unique by a
// mark of the test's own.
function findNamed([role, name]) {
  const inputRoles = { checkbox: 'checkbox', radio: 'radio', text: 'textbox', button: 'button', submit: 'button' };
  const roleOf = (e) =>
    e.getAttribute('role') ??
    { BUTTON: 'button', DIALOG: 'dialog', MAIN: 'main', OUTPUT: 'status' }[e.tagName] ??
    (e.tagName === 'INPUT' ? inputRoles[e.type] ?? null : null);
  const text = (e) => e.textContent.replace(/\s+/g, ' ').trim();
  const nameOf = (e) => {
    const by = e.getAttribute('aria-labelledby');
    if (by) return by.split(/\s+/).map((id) => text(document.getElementById(id))).join(' ');
    if (e.hasAttribute('aria-label')) return e.getAttribute('aria-label').trim();
    if (e.labels?.length) return [...e.labels].map(text).join(' ');
    return roleOf(e) === 'button' ? text(e) : '';
  };
  window.namedForTest ??= 0;
  return [...document.querySelectorAll('*')]
    .filter((e) => roleOf(e) === role && nameOf(e) === name)
    .map((e) => {
      e.dataset.testNamed ??= String(++window.namedForTest);
      return `[data-test-named="${e.dataset.testNamed}"]`;
    });
}

export const namedAll = (page, role, name) => page.evaluate(findNamed, [role, name]);

// The one element of `role` named `name`, as a selector.
export async function named(page, role, name) {
  const found = await namedAll(page, role, name);
  if (found.length !== 1) throw new Error(`${found.length} elements are ${role} ${name}`);
  return found[0];
}

// Clicks the control, by the pointer.
export async function clickNamed(page, role, name) {
  await page.click(await named(page, role, name));
}

// A box put on or off by a click, where it is not already.
export async function setChecked(page, selector, on) {
  if ((await page.evaluate((s) => document.querySelector(s).checked, selector)) !== on) await page.click(selector);
}

export async function check(page, role, name) {
  await setChecked(page, await named(page, role, name), true);
}

// Writes the page's service worker into the site folder from web/page/sw.js:
// the list of every file of the site with its SHA-256 digest, and a version
// made from all of them, so that any changed file changes the worker.
//   node web/offline/stamp.mjs TEMPLATE SITE
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';

function filesOf(folder) {
  return readdirSync(folder, { withFileTypes: true, recursive: true })
    .filter((e) => e.isFile())
    .map((e) => relative(folder, join(e.parentPath ?? e.path, e.name)).split(sep).join('/'))
    .filter((path) => path !== 'sw.js')
    .sort();
}

export function stamp(template, site) {
  const files = {};
  const whole = createHash('sha256');
  for (const path of filesOf(site)) {
    const body = readFileSync(join(site, path));
    files[path] = `sha256-${createHash('sha256').update(body).digest('base64')}`;
    whole.update(`${path}\0${files[path]}\0`);
  }
  const version = whole.digest('hex').slice(0, 16);
  const source = readFileSync(template, 'utf8')
    .replace(/^const version = .*;$/m, `const version = '${version}';`)
    .replace(/^const files = .*;$/m, `const files = ${JSON.stringify(files, null, 2)};`);
  if (!source.includes(version)) throw new Error(`${template} has no version line`);
  writeFileSync(join(site, 'sw.js'), source);
  return version;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [template, site] = process.argv.slice(2);
  console.log(stamp(template, site));
}

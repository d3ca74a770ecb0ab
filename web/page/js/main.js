// The page's start: the core compiled to WebAssembly (begun by early.js)
// and the fonts loaded side by side, the stage built from the core's layout
// table, then (once the fonts are in, since the core measures its readouts
// in them) the start-up run and the events connected; the service worker
// after the first figure is shown. Until then the first view, written into
// index.html by the build, shows the window as it is at the start.
import createCore from '../inscribed-angle-core.js';
import { loadFonts, textWidth } from './fonts.js';
import { buildStage } from './stage.js';
import { makeGamen } from './gamen.js';
import { placeStage, rasterRatio, watchRatio } from './scale.js';
import { View } from './view.js';
import { connectControls, connectGamen } from './input.js';
import { connectPicture } from './picture.js';
import { followPrinting, printWindow } from './print.js';
import { exitPage } from './exit.js';
import { makeResampler } from './resample.js';
import { keepOffline } from './offline.js';
import { compiledCore } from './early.js';
import { cannotStart } from './cannot-start.js';

performance.mark('modules-evaluated');

const fontsLoaded = loadFonts().then(() => performance.mark('fonts-ready'));
// A core that cannot be compiled or made ends the start here: the glue would
// wait for it for ever.
const core = await new Promise((done, fail) => {
  createCore({
    // The module early.js has compiled: only the instance is made here.
    instantiateWasm(imports, receive) {
      compiledCore
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch(fail);
      return {};
    },
  }).then(done, fail);
}).catch((e) => {
  cannotStart(e);
  // Nothing further starts.
  return new Promise(() => {});
});
performance.mark('core-ready');
const layout = JSON.parse(core.layoutJson());
// The window's caption is the page's title (index.html holds it as well,
// for the moment before the core is loaded).
document.title = layout.caption;
const stage = document.getElementById('stage');
let gamen;
const controls = buildStage(stage, layout, (c) => {
  gamen = makeGamen(layout, c);
  return gamen.frame;
});
const scale = placeStage(stage, layout);
performance.mark('stage-built');
// The first measure must be made in the page's own faces.
await fontsLoaded;
const session = new core.Session(rasterRatio(scale), textWidth, makeResampler(core));
performance.mark('session-made');
const view = new View(session, controls, gamen, document.getElementById('figure-description'));
view.describe = true;
view.flush();
performance.mark('first-flush-done');

// The picture keys first: they are the drawing area's before the core's.
connectPicture(gamen, view);
const losePointer = connectGamen(gamen, session, view);
const dialog = document.getElementById('name-dialog');
const notice = document.getElementById('notice');
connectControls(controls, session, view, {
  Command6: () => printWindow(dialog, session, view, losePointer),
  Command2: () => exitPage(notice),
});
followPrinting(view);
watchRatio(stage, layout, rasterRatio(scale), (ratio) => {
  if (session.rescale(ratio)) view.changed();
});
// The drawing area has the keyboard's focus at the start, as on the desktop.
gamen.overlays.focus({ preventScroll: true });
// For the tests and anyone curious: the page's parts.
window.inscribedAngle = { core, layout, session, view, controls, gamen };
document.documentElement.dataset.ready = 'true';
// The live stage now stands where the first view did, in the same frame.
document.getElementById('first-view')?.remove();
document.getElementById('still-loading').remove();
// The service worker fetches every file of the site: not before the first
// figure is on the screen.
requestAnimationFrame(() =>
  setTimeout(() => {
    // By now the frame with the live figure has been painted.
    performance.mark('live-figure-painted');
    keepOffline();
  }),
);
// When the first figure was handed to the canvas, for measuring the start.
performance.mark('figure-shown');

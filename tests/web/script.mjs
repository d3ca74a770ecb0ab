// One sequence of actions done on the page and written down as web-replay's
// events, so that the native core can be run through the same: clicks,
// boxes, options and drags at whole client pixels on a stage at scale 1.
import { frames } from './harness.mjs';
import { clientPoint } from './pageParts.mjs';
import { setChecked } from './roles.mjs';

export class Script {
  constructor(page) {
    this.page = page;
    this.events = [];
  }

  async names() {
    this.layout ??= await this.page.evaluate(() => window.inscribedAngle.layout.controls.map((c) => c.name));
    return this.layout;
  }

  async index(name) {
    const i = (await this.names()).indexOf(name);
    if (i < 0) throw new Error(`no control ${name}`);
    return i;
  }

  async click(name) {
    await this.page.click(`[data-name="${name}"]`);
    this.events.push(`click ${await this.index(name)}`);
    await frames(this.page, 1);
  }

  async setBox(name, on) {
    await setChecked(this.page, `[data-name="${name}"] input`, on);
    this.events.push(`set ${await this.index(name)} ${on ? 1 : 0}`);
    await frames(this.page, 1);
  }

  async select(name) {
    await setChecked(this.page, `[data-name="${name}"] input`, true);
    this.events.push(`select ${await this.index(name)}`);
    await frames(this.page, 1);
  }

  // A drag with `button` ('left' or 'right') through gamen's logical points.
  async drag(points, button = 'left') {
    const bit = button === 'right' ? 2 : 1;
    const client = [];
    for (const q of points) {
      const c = await clientPoint(this.page, q.x, q.y);
      client.push({ x: Math.round(c.x), y: Math.round(c.y) });
    }
    const origin = await this.page.evaluate(() => {
      const r = window.inscribedAngle.gamen.overlays.getBoundingClientRect();
      return { x: r.left, y: r.top };
    });
    const local = (c) => `${c.x - origin.x} ${c.y - origin.y}`;
    await this.page.mouse.move(client[0].x, client[0].y);
    this.events.push(`move 0 0 ${local(client[0])}`);
    await this.page.mouse.down({ button });
    this.events.push(`press ${bit} 0 ${local(client[0])}`);
    for (const c of client.slice(1)) {
      await this.page.mouse.move(c.x, c.y);
      this.events.push(`move ${bit} 0 ${local(c)}`);
    }
    await this.page.mouse.up({ button });
    this.events.push(`release ${bit} 0 ${local(client.at(-1))}`);
    await frames(this.page, 2);
  }
}

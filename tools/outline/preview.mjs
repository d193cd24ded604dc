#!/usr/bin/env node
// Draws a region of the generated outline over its sources, for checking by eye.
// node tools/outline/preview.mjs WEST EAST SOUTH NORTH PIXELS_PER_DEGREE out.png [--src]
import fs from 'fs';
import path from 'path';
import { fileURLToPath } from 'url';
import { Canvas } from './lib/png.mjs';
import { Sources } from './lib/sources.mjs';
import manifest from './manifest.mjs';

const toolDir = path.dirname(fileURLToPath(import.meta.url));
const [w, e, s, n, ppd, file] = process.argv.slice(2);
const W = +w, E = +e, S = +s, N = +n, P = +ppd;
const cv = new Canvas(Math.round((E - W) * P), Math.round((N - S) * P));
const X = (x) => (x - W) * P, Y = (y) => (N - y) * P;
if (process.argv.includes('--src')) {
    const src = new Sources(toolDir, manifest.hand);
    for (const layer of Object.values(src.layers)) for (const r of layer.rings) {
        const c = layer.name === 'land' ? [150, 200, 255] : layer.name === 'lakes50' ? [150, 230, 150] : [240, 190, 120];
        for (let i = 0; i + 1 < r.pts.length; i++) if (Math.abs(r.pts[i][0] - r.pts[i + 1][0]) < 180) cv.line(X(r.pts[i][0]), Y(r.pts[i][1]), X(r.pts[i + 1][0]), Y(r.pts[i + 1][1]), c);
    }
    for (const pts of Object.values(manifest.hand)) for (let i = 0; i < pts.length; i++) { const a = pts[i], b = pts[(i + 1) % pts.length]; cv.line(X(a[0]), Y(a[1]), X(b[0]), Y(b[1]), [240, 160, 240]); }
}
const out = JSON.parse(fs.readFileSync(path.join(toolDir, 'out/outline.json'), 'utf8'));
for (const L of out.lines) {
    const c = L.closed ? [60, 60, 60] : [200, 0, 0];
    for (let i = 0; i + 1 < L.verts.length; i++) { const a = L.verts[i], b = L.verts[i + 1]; cv.line(X(a[0]), Y(a[1]), X(b[0]), Y(b[1]), c); }
    if (P >= 20) for (const v of L.verts) cv.dot(X(v[0]), Y(v[1]), 1, [0, 0, 255]);
}
cv.save(file);

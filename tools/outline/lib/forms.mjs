// Value forms: the stated numbers of whole-degree, one-decimal and off-grid values per chunk.
// Simplification and snapping leave these counts wherever the coast happens to fall, so this
// pass moves free vertices by at most a sixth of a degree in one coordinate - onto a whole or
// half degree, onto a neighbouring grid node, or one arc-minute off the grid where that is
// allowed - as long as every other property of the list holds: bounds, lengths, ring sense,
// no new meeting of rows, and nothing pinned, shared or at the meridian is touched.
import { segsMeet, samePt, snapValue, onGrid, r2, dist, signedArea } from './geom.mjs';
import { rowsOf, meetingAllowed, Buckets } from './repair.mjs';

const MAX_MOVE = 0.17;

const classify = (v) => {
    const h = Math.round(v * 100);
    const whole = h % 100 === 0;
    return { whole: whole ? 1 : 0, one: !whole && h % 10 === 0 ? 1 : 0, off: onGrid(v) ? 0 : 1 };
};

// targets: [{ chunks: [n, ...], kind: 'whole' | 'one' | 'off', count }]
// offGrid(s, latitude): may row s hold a value off the grid in that coordinate?
// ok(L, k, p): may vertex k of L lie at p (bounds, neighbours); rowOk(row): lengths of a row.
export function fitValueForms(lines, chunks, targets, allow, offGrid, ok, rowOk, keep, log) {
    const chunkOf = (s) => chunks.findIndex((c) => s >= c.first && s <= c.last);
    const rows = rowsOf(lines);
    const buckets = new Buckets(rows);
    for (const L of lines) L.frows = [];
    for (const r of rows) r.line.frows[r.k] = r;

    // per chunk counts
    const count = chunks.map(() => ({ whole: 0, one: 0, off: 0 }));
    for (const r of rows) for (const v of [...r.a, ...r.b]) {
        const f = classify(v), c = count[chunkOf(r.s)];
        c.whole += f.whole; c.one += f.one; c.off += f.off;
    }
    const groups = targets.map((t) => ({ ...t, idx: t.chunks.map((n) => chunks.findIndex((c) => c.n === n)) }));
    const have = (g) => g.idx.reduce((s, i) => s + count[i][g.kind], 0);
    // off-grid values weigh more: mending one may cost a whole or a one-decimal value that an
    // ordinary move elsewhere makes good afterwards
    const cost = () => groups.reduce((s, g) => s + (g.kind === 'off' ? 3 : 1) * Math.abs(have(g) - g.count), 0);

    // how often each point is used as a vertex: shared points stay where they are
    const uses = new Map();
    const key = (p) => `${p[0]},${p[1]}`;
    for (const L of lines) {
        const n = L.verts.length - 1;
        for (let k = 0; k <= n; k++) if (!(L.closed && k === n)) uses.set(key(L.verts[k]), (uses.get(key(L.verts[k])) || 0) + 1);
    }

    const rowsAt = (L, k) => {
        const n = L.verts.length - 1;
        const idx = L.closed && k === 0 ? [n - 1, 0] : [k - 1, k];
        return idx.filter((i) => i >= 0 && i < n).map((i) => L.frows[i]);
    };
    const setVertex = (L, k, p) => {
        const n = L.verts.length - 1;
        const touched = rowsAt(L, k);
        for (const r of touched) buckets.remove(r);
        L.verts[k] = p;
        if (L.closed && k === 0) L.verts[n] = p;
        for (const r of touched) { r.a = L.verts[r.k]; r.b = L.verts[r.k + 1]; buckets.add(r); }
    };
    const clean = (r) => {
        for (const q of buckets.near(r)) if (segsMeet(r.a, r.b, q.a, q.b) && !meetingAllowed(r, q, allow)) return false;
        return true;
    };
    const tally = (touched, c, v, sign) => {
        const f = classify(v);
        for (const r of touched) {
            const t = count[chunkOf(r.s)];
            t.whole += sign * f.whole; t.one += sign * f.one; t.off += sign * f.off;
        }
    };

    // each chunk's median length stays where the simplification put it: no row crosses it
    const median = chunks.map((c) => {
        const l = rows.filter((r) => r.s >= c.first && r.s <= c.last).map((r) => dist(r.a, r.b)).sort((a, b) => a - b);
        return l.length ? l[l.length >> 1] : 0;
    });
    let now = cost();
    log(`value forms: ${now} off the stated counts before fitting`);
    for (let pass = 0; pass < 30 && now > 0; pass++) {
        let moved = 0;
        for (const L of lines) {
            const n = L.verts.length - 1;
            for (let k = 0; k < (L.closed ? n : n + 1); k++) {
                if (L.pinned.has(k)) continue;
                const old = L.verts[k];
                // a coordinate that carries a bound of its chunk or polyline stays
                const boxes = [L.e.box, ...rowsAt(L, k).map((r) => chunks[chunkOf(r.s)].box)].filter(Boolean);
                const held = [0, 1].map((c) => boxes.some((b) => old[c] === b[2 * c] || old[c] === b[2 * c + 1]));
                if (Math.abs(old[0]) === 180 || uses.get(key(old)) > 1 || allow.touch.has(key(old))) continue;
                const touched = rowsAt(L, k);
                if (touched.some((r) => !keep(r))) continue;
                const before = touched.map((r) => ({ len: dist(r.a, r.b), dx: Math.abs(r.b[0] - r.a[0]) }));
                let best = null;
                for (const c of [0, 1]) {
                    if (held[c]) continue;
                    const v = old[c];
                    const cands = new Set([Math.round(v), Math.floor(v) + 0.5, snapValue(v), snapValue(v + 1 / 12), snapValue(v - 1 / 12)]);
                    const m = Math.round(v * 60);
                    for (const d of [-2, -1, 1, 2]) cands.add(r2((m + d) / 60));
                    for (const w0 of cands) {
                        const w = r2(w0);
                        if (w === v || Math.abs(w - v) > MAX_MOVE) continue;
                        if (c === 0 && Math.abs(w) >= 180) continue;
                        if (!onGrid(w) && !touched.every((r) => offGrid(r.s, c === 1))) continue;
                        tally(touched, c, v, -1);
                        tally(touched, c, w, +1);
                        const gain = now - cost();
                        tally(touched, c, w, -1);
                        tally(touched, c, v, +1);
                        if (gain <= 0 || (best && best.gain >= gain)) continue;
                        best = { gain, c, v, w };
                    }
                }
                // both coordinates onto the grid at once, where one alone does not do
                if (!onGrid(old[0]) && !onGrid(old[1]) && !held[0] && !held[1]) {
                    const w = [snapValue(old[0]), snapValue(old[1])];
                    for (const c of [0, 1]) { tally(touched, c, old[c], -1); tally(touched, c, w[c], +1); }
                    const gain = now - cost();
                    for (const c of [0, 1]) { tally(touched, c, w[c], -1); tally(touched, c, old[c], +1); }
                    if (gain > 0 && (!best || gain > best.gain)) best = { gain, both: w };
                }
                if (!best) continue;
                const p = best.both ? best.both.slice() : old.slice();
                if (!best.both) p[best.c] = best.w;
                if (!ok(L, k, p) || uses.has(key(p))) continue;
                setVertex(L, k, p);
                const fine = touched.every((r, i) => {
                    const len = dist(r.a, r.b), dx = Math.abs(r.b[0] - r.a[0]);
                    const b = before[i];
                    const m = median[chunkOf(r.s)];
                    return rowOk(r) && (len > m) === (b.len > m) && (len > 2) === (b.len > 2) && (len > 3) === (b.len > 3) && (dx > 2.75) === (b.dx > 2.75) && clean(r);
                }) && (!L.closed || signedArea(L.verts.slice(0, -1)) > 0);
                if (!fine) { setVertex(L, k, old); continue; }
                for (const c of [0, 1]) if (p[c] !== old[c]) { tally(touched, c, old[c], -1); tally(touched, c, p[c], +1); }
                uses.delete(key(old));
                uses.set(key(p), 1);
                now = cost();
                moved++;
            }
        }
        if (!moved) break;
    }
    for (const g of groups) {
        const h = have(g);
        if (h !== g.count) log(`value forms: chunk(s) ${g.chunks.join('+')} ${g.kind} ${h}, stated ${g.count}`);
    }
    return now;
}

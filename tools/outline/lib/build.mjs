// Turns one manifest entry into a polyline of exactly its segment count: walk the source
// features along the stated route, pin the stated rows and landmarks, snap to the grid and
// choose the vertices of each stretch between two pins by dynamic programming.
import { dist, snap as snap5, samePt, signedArea, r2, bbox } from './geom.mjs';

// The grid of the polyline being built: 5 arc-minutes, or whole arc-minutes where an entry
// says so (grid: 60 for both values, latGrid: 60 for latitudes only).
let snap = snap5;
const snapTo = (gx, gy) => (p) => [r2(Math.round(p[0] * gx) / gx), r2(Math.round(p[1] * gy) / gy)];

// Nearest point of a path's segments to p: { i, t, q } with q on segment i..i+1.
function nearestOn(pts, p, closed) {
    let best = { d: Infinity };
    const n = pts.length, m = closed ? n : n - 1;
    for (let i = 0; i < m; i++) {
        const a = pts[i], b = pts[(i + 1) % n];
        const dx = b[0] - a[0], dy = b[1] - a[1], l2 = dx * dx + dy * dy;
        let t = l2 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2 : 0;
        t = Math.max(0, Math.min(1, t));
        const q = [a[0] + t * dx, a[1] + t * dy];
        const d = dist(p, q);
        if (d < best.d) best = { d, i, t, q };
    }
    return best;
}

function walk(f, item) {
    const pts = f.pts, n = pts.length;
    const from = item.from || pts.reduce((a, b) => (b[0] < a[0] ? b : a));
    const A = nearestOn(pts, from, f.closed);
    if (!f.closed) {
        const B = nearestOn(pts, item.to || pts[n - 1], false);
        const out = [A.q];
        if (A.i + A.t <= B.i + B.t) for (let i = A.i + 1; i <= B.i; i++) out.push(pts[i]);
        else for (let i = A.i; i > B.i; i--) out.push(pts[i]);
        out.push(B.q);
        return out;
    }
    const dir = item.dir || 1;
    const B = item.to ? nearestOn(pts, item.to, true) : A;
    const out = [A.q];
    const full = !item.to || item.full;
    if (dir > 0) {
        if (!full && B.i === A.i && B.t >= A.t) { out.push(B.q); return out; }
        let i = (A.i + 1) % n;
        for (let c = 0; c <= n; c++) { out.push(pts[i]); if (i === B.i) break; i = (i + 1) % n; }
    } else {
        if (!full && B.i === A.i && B.t <= A.t) { out.push(B.q); return out; }
        let i = A.i;
        for (let c = 0; c <= n; c++) { out.push(pts[i]); i = (i - 1 + n) % n; if (i === B.i) break; }
    }
    out.push(B.q);
    return out;
}

export function densePath(route, sources) {
    const out = [];
    const push = (p) => { if (!out.length || dist(out[out.length - 1], p) > 1e-9) out.push(p); };
    for (const item of route) {
        if (item.p === null) push(out[0]); // close the ring
        else if (item.p) push(item.p);
        else if (item.ps) item.ps.forEach(push);
        else if (item.f) walk(sources.feature(item.f), item).forEach(push);
        else if (item.close) walk(sources.closedLand(item.win, item.close, item.from, item.omit, item.aspect), item).forEach(push);
        else throw new Error('bad route item ' + JSON.stringify(item));
    }
    // Densify so that the grid walk after snapping has no gaps.
    const d = [out[0]];
    for (let i = 1; i < out.length; i++) {
        const a = out[i - 1], b = out[i], n = Math.ceil(dist(a, b) / 0.03);
        for (let k = 1; k <= n; k++) d.push([a[0] + ((b[0] - a[0]) * k) / n, a[1] + ((b[1] - a[1]) * k) / n]);
    }
    return d;
}

// Candidate vertices of a stretch: the grid nodes the coast passes, in order.
function candidates(dense, a, b, pa, pb) {
    let c = [pa];
    for (let i = a + 1; i < b; i++) {
        const s = snap(dense[i]);
        if (!samePt(s, c[c.length - 1])) c.push(s);
    }
    while (c.length > 1 && samePt(c[c.length - 1], pb)) c.pop();
    c.push(pb);
    // remove back-and-forth spikes of the grid walk
    for (let changed = true; changed; ) {
        changed = false;
        const o = [c[0]];
        for (let i = 1; i < c.length; i++) {
            if (o.length >= 2 && samePt(o[o.length - 2], c[i]) && i < c.length - 1) { o.pop(); changed = true; continue; }
            if (!samePt(o[o.length - 1], c[i])) o.push(c[i]);
        }
        c = o;
    }
    return c;
}

// Chooses exactly K segments through the candidates c[0..M] (ends fixed), each of length in
// [lmin, lmax], minimising the summed squared distance of the skipped candidates to the chords.
function simplify(c, K, lmin, lmax, label, lp = 0, lq = 0) {
    const M = c.length - 1;
    if (K === 1) return [c[0], c[M]];
    if (M < K) throw new Error(`${label}: only ${M} grid steps for ${K} segments`);
    if (M === K) return c;
    const ox = c[0][0], oy = c[0][1];
    const n1 = M + 2;
    const Sx = new Float64Array(n1), Sy = new Float64Array(n1), Sxx = new Float64Array(n1), Syy = new Float64Array(n1), Sxy = new Float64Array(n1);
    const X = new Float64Array(M + 1), Y = new Float64Array(M + 1);
    for (let k = 0; k <= M; k++) {
        const x = c[k][0] - ox, y = c[k][1] - oy;
        X[k] = x; Y[k] = y;
        Sx[k + 1] = Sx[k] + x; Sy[k + 1] = Sy[k] + y; Sxx[k + 1] = Sxx[k] + x * x; Syy[k + 1] = Syy[k] + y * y; Sxy[k + 1] = Sxy[k] + x * y;
    }
    const cost = (i, j) => {
        const dx = X[j] - X[i], dy = Y[j] - Y[i], L2 = dx * dx + dy * dy;
        if (L2 < lmin * lmin - 1e-9 || L2 > lmax * lmax + 1e-9 || L2 === 0) return Infinity;
        // a price on length: chords across small inlets win; on its square: rows of even length win
        const pen = lp * Math.sqrt(L2) + lq * L2;
        if (j === i + 1) return pen;
        const n = j - i - 1;
        const sx = Sx[j] - Sx[i + 1], sy = Sy[j] - Sy[i + 1], sxx = Sxx[j] - Sxx[i + 1], syy = Syy[j] - Syy[i + 1], sxy = Sxy[j] - Sxy[i + 1];
        const C = dy * X[i] - dx * Y[i];
        const s = dx * dx * syy + dy * dy * sxx + n * C * C - 2 * dx * dy * sxy + 2 * C * dx * sy - 2 * C * dy * sx;
        return Math.max(0, s) / L2 + 1e-6 * n + pen;
    };
    const W = Math.min(M, 800);
    let prev = new Float64Array(M + 1).fill(Infinity);
    prev[0] = 0;
    const from = [];
    for (let k = 1; k <= K; k++) {
        const cur = new Float64Array(M + 1).fill(Infinity);
        const arg = new Int32Array(M + 1).fill(-1);
        const jlo = k, jhi = M - (K - k);
        for (let j = jlo; j <= jhi; j++) {
            let best = Infinity, bi = -1;
            for (let i = Math.max(k - 1, j - W); i < j; i++) {
                const p = prev[i];
                if (p === Infinity || p >= best) continue;
                const v = p + cost(i, j);
                if (v < best) { best = v; bi = i; }
            }
            cur[j] = best; arg[j] = bi;
        }
        from.push(arg);
        prev = cur;
    }
    if (prev[M] === Infinity) return null;
    const idx = [M];
    for (let k = K; k >= 1; k--) idx.push(from[k - 1][idx[idx.length - 1]]);
    return idx.reverse().map((i) => c[i]);
}

// Stretches a small feature so that its bounding box becomes the stated one.
function fitToBox(pts, box) {
    const b = bbox(pts);
    const fx = (v) => (b[1] > b[0] ? box[0] + ((v - b[0]) * (box[1] - box[0])) / (b[1] - b[0]) : v);
    const fy = (v) => (b[3] > b[2] ? box[2] + ((v - b[2]) * (box[3] - box[2])) / (b[3] - b[2]) : v);
    return pts.map((p) => [fx(p[0]), fy(p[1])]);
}

// Builds one polyline. Returns its vertex list (N + 1 points; closed rings repeat the first).
export function buildPolyline(e, sources, limitsFor, log, boxFor) {
    const [first, last] = e.seg;
    const N = last - first + 1;
    snap = e.grid || e.latGrid ? snapTo(e.grid || 12, e.grid || e.latGrid) : snap5;
    const route = e.closed && !(e.route.length === 1 && e.route[0].f && !e.route[0].to) ? [...e.route, { p: null }] : e.route;
    let dense = densePath(route, sources);
    if (e.box && e.fit !== false) {
        // stretch to the stated box, choosing the start and end points on the stretched outline
        const b = bbox(dense), box = e.box;
        const inv = (p) => p && [b[0] + ((p[0] - box[0]) * (b[1] - b[0])) / (box[1] - box[0] || 1), b[2] + ((p[1] - box[2]) * (b[3] - b[2])) / (box[3] - box[2] || 1)];
        dense = fitToBox(densePath(route.map((it) => ((it.f || it.close) && !it.to ? { ...it, from: inv(it.from) } : it)), sources), box);
    }
    if (e.closed && e.ccw !== false && signedArea(dense) < 0) dense = dense.reverse();
    // pins: vertex index -> point
    const pins = new Map();
    const addPin = (v, p, opt = {}) => {
        const q = [r2(p[0]), r2(p[1])];
        const old = pins.get(v);
        if (old && !samePt(old.p, q)) throw new Error(`${e.name}: conflicting pins at vertex ${v}`);
        // a stated (hard) pin stays hard when a soft one names the same point
        pins.set(v, old ? { ...old, ...opt, p: q, soft: !!(old.soft && opt.soft) } : { p: q, ...opt });
    };
    for (const [k, row] of Object.entries(e.rows || {})) {
        addPin(+k - first, [row[0], row[1]]);
        addPin(+k - first + 1, [row[2], row[3]]);
    }
    for (const [s, x, y, opt] of e.at || []) addPin(s - first + 1, [x, y], opt);
    for (const [s, x, y, opt] of e.pins || []) addPin(s - first + 1, [x, y], { soft: true, ...opt });
    // via: points the polyline must pass exactly, at the vertex in proportion to the way along
    // the route (for touches with another polyline, where no segment number is stated)
    if (e.via) {
        const cum = [0];
        for (let i = 1; i < dense.length; i++) cum.push(cum[i - 1] + dist(dense[i - 1], dense[i]));
        let after = 0; // a point passed twice is looked for after its first passage
        for (const P of e.via) {
            let bi = after;
            for (let i = after + 1; i < dense.length; i++) if (dist(dense[i], P) < dist(dense[bi], P) - 1e-9) bi = i;
            after = bi + 1;
            let v = Math.max(1, Math.min(N - 1, Math.round((cum[bi] / cum[cum.length - 1]) * N)));
            while (pins.has(v)) v++;
            addPin(v, P);
            (e.at = e.at || []).push([first - 1 + v, P[0], P[1]]);
        }
    }
    if (!pins.has(0)) addPin(0, snap(dense[0]));
    if (e.closed) {
        if (pins.has(N) && !samePt(pins.get(N).p, pins.get(0).p)) throw new Error(`${e.name}: ring does not close`);
        pins.set(N, pins.get(0));
    } else if (!pins.has(N)) addPin(N, snap(dense[dense.length - 1]));
    const order = [...pins.keys()].sort((a, b) => a - b);
    if (order[0] !== 0 || order[order.length - 1] !== N) throw new Error(`${e.name}: pins outside 0..${N}`);
    // locate each pin along the dense path
    const at = new Map([[0, 0]]);
    dense[0] = pins.get(0).p;
    let pos = 0;
    for (const v of order.slice(1)) {
        const pin = pins.get(v);
        const P = pin.p;
        let idx;
        if (v === N) idx = dense.length - 1;
        else {
            let best = Infinity;
            const hi = dense.length - 1;
            const ds = [];
            for (let i = pos + 1; i < hi; i++) { const d = dist(dense[i], P); ds.push(d); if (d < best) best = d; }
            idx = pos + 1 + ds.findIndex((d) => d <= best + (pin.soft ? 0.05 : 0.005));
            if (best > 1.0) log(`warning: ${e.name}: pin at segment ${v + first - 1} is ${best.toFixed(2)} deg from the route`);
        }
        if (idx <= pos) throw new Error(`${e.name}: pin at vertex ${v} out of order`);
        if (pin.soft) pin.p = snap(dense[idx]);
        dense[idx] = pin.p;
        at.set(v, idx);
        pos = idx;
    }
    // Keep the route inside the bounds of the chunk each stretch falls in (its segment number
    // interpolated between the pins), so that the bounds never need clamping afterwards, which
    // would leave spikes and short rows.
    if (boxFor) {
        for (let k = 1; k < order.length; k++) {
            const va = order[k - 1], vb = order[k], ia = at.get(va), ib = at.get(vb);
            for (let i = ia + 1; i < ib; i++) {
                const seg = first + va + Math.min(vb - va - 1, Math.floor(((i - ia) / (ib - ia)) * (vb - va)));
                const bx = boxFor(seg, e);
                if (bx) dense[i] = [Math.min(bx[1], Math.max(bx[0], dense[i][0])), Math.min(bx[3], Math.max(bx[2], dense[i][1]))];
            }
        }
    }
    const verts = [pins.get(0).p];
    for (let k = 1; k < order.length; k++) {
        const va = order[k - 1], vb = order[k], K = vb - va;
        const c = candidates(dense, at.get(va), at.get(vb), pins.get(va).p, pins.get(vb).p);
        const seg0 = first + va;
        let { lmin, lmax } = limitsFor(seg0, e);
        const o = pins.get(vb);
        if (o.lmax) lmax = o.lmax;
        if (o.lmin !== undefined) lmin = o.lmin;
        const label = `${e.name} segments ${seg0}-${first + vb - 1}`;
        const lp = limitsFor(seg0, e).lp || 0, lq = limitsFor(seg0, e).lq || 0;
        let r = simplify(c, K, lmin, lmax, label, lp, lq);
        const hard = limitsFor(seg0, e).hardmax;
        if (!r && hard > lmax) {
            r = simplify(c, K, lmin, hard, label, lp, lq);
            if (r) log(`note: ${label}: segments up to ${hard} needed`);
        }
        if (!r) throw new Error(`${label}: no simplification within the length limits (${c.length - 1} steps)`);
        verts.push(...r.slice(1));
    }
    return verts;
}

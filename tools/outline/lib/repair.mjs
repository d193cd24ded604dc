// Global passes over the assembled list: bounding boxes and crossing repair.
import { segsMeet, overlapBeyondJoint, samePt, snap, dist, GRID, r2, bbox } from './geom.mjs';

const key = (p) => `${p[0]},${p[1]}`;

// The list as rows: { s (1-based), a, b, line, k (index in line) }.
export function rowsOf(lines) {
    const rows = [];
    for (const L of lines) for (let k = 0; k + 1 < L.verts.length; k++) rows.push({ s: L.first + k, a: L.verts[k], b: L.verts[k + 1], line: L, k });
    return rows;
}

// Is the meeting of rows r and q allowed? Consecutive rows of a line share their joint;
// stated touch points and stated overlapping pairs are allowed.
export function meetingAllowed(r, q, allow) {
    const [u, v] = r.s < q.s ? [r, q] : [q, r];
    const pair = `${u.s},${v.s}`;
    if (allow.overlaps.has(pair)) return true;
    const shared = [u.a, u.b].filter((p) => samePt(p, v.a) || samePt(p, v.b));
    const consecutive = u.line === v.line && (v.k === u.k + 1 || (u.line.closed && u.k === 0 && v.k === u.line.verts.length - 2));
    if (consecutive) return !overlapBeyondJoint(u.a, u.b, v.a, v.b) || allow.overlaps.has(pair);
    // where do they meet? allowed only at a stated touch point, and only there
    const pts = meetPoints(u, v);
    return pts.length > 0 && pts.every((p) => allow.touch.has(key(p)));
}

function meetPoints(u, v) {
    // endpoints lying on the other segment, or the proper intersection point
    const out = [];
    for (const p of [u.a, u.b]) if (segsMeet(v.a, v.b, p, p)) out.push(p);
    for (const p of [v.a, v.b]) if (segsMeet(u.a, u.b, p, p)) out.push(p);
    if (out.length) return out;
    const d1x = u.b[0] - u.a[0], d1y = u.b[1] - u.a[1], d2x = v.b[0] - v.a[0], d2y = v.b[1] - v.a[1];
    const den = d1x * d2y - d1y * d2x;
    const t = ((v.a[0] - u.a[0]) * d2y - (v.a[1] - u.a[1]) * d2x) / den;
    return [[r2(u.a[0] + t * d1x), r2(u.a[1] + t * d1y)], [NaN, NaN]]; // a proper crossing is never allowed
}

export class Buckets {
    constructor(rows, cell = 1) {
        this.cell = cell;
        this.map = new Map();
        for (const r of rows) this.add(r);
    }
    cells(r) {
        const c = this.cell;
        const x0 = Math.floor(Math.min(r.a[0], r.b[0]) / c), x1 = Math.floor(Math.max(r.a[0], r.b[0]) / c);
        const y0 = Math.floor(Math.min(r.a[1], r.b[1]) / c), y1 = Math.floor(Math.max(r.a[1], r.b[1]) / c);
        const out = [];
        for (let x = x0; x <= x1; x++) for (let y = y0; y <= y1; y++) out.push(x * 100000 + y);
        return out;
    }
    add(r) { for (const k of this.cells(r)) { if (!this.map.has(k)) this.map.set(k, new Set()); this.map.get(k).add(r); } }
    remove(r) { for (const k of this.cells(r)) this.map.get(k)?.delete(r); }
    near(r) {
        const s = new Set();
        for (const k of this.cells(r)) for (const q of this.map.get(k) || []) if (q !== r) s.add(q);
        return s;
    }
}

export function findViolations(rows, allow) {
    const b = new Buckets(rows);
    const out = [];
    for (const r of rows) for (const q of b.near(r)) {
        if (q.s <= r.s) continue;
        if (segsMeet(r.a, r.b, q.a, q.b) && !meetingAllowed(r, q, allow)) out.push([r, q]);
    }
    return out;
}

// Moves free vertices to neighbouring grid nodes until no two rows meet where they should not.
export function repairCrossings(lines, allow, ok, lenOk, log) {
    const rows = rowsOf(lines);
    const buckets = new Buckets(rows);
    const rowsAt = (L, k) => { // rows touching vertex k of line L
        const out = [];
        const n = L.verts.length - 1;
        const idx = [k - 1, k];
        if (L.closed && (k === 0 || k === n)) idx.splice(0, 2, n - 1, 0);
        for (const i of idx) if (i >= 0 && i < n) out.push(L.rows[i]);
        return out;
    };
    for (const L of lines) L.rows = [];
    for (const r of rows) r.line.rows[r.k] = r;
    const bad = (r) => { let n = 0; for (const q of buckets.near(r)) if (segsMeet(r.a, r.b, q.a, q.b) && !meetingAllowed(r, q, allow)) n++; return n; };
    const setVertex = (L, k, p) => {
        const n = L.verts.length - 1;
        const ks = L.closed && (k === 0 || k === n) ? [0, n] : [k];
        const touched = rowsAt(L, k);
        for (const r of touched) buckets.remove(r);
        for (const kk of ks) L.verts[kk] = p;
        for (const r of touched) { r.a = L.verts[r.k]; r.b = L.verts[r.k + 1]; buckets.add(r); }
    };
    const steps = [];
    for (let rad = 1; rad <= 2; rad++)
        for (let i = -rad; i <= rad; i++) for (let j = -rad; j <= rad; j++) if (Math.max(Math.abs(i), Math.abs(j)) === rad) steps.push([i, j]);
    for (let pass = 0; pass < 40; pass++) {
        const v = findViolations(rows, allow);
        if (!v.length) return [];
        let fixed = 0;
        for (const [r, q] of v) {
            if (!segsMeet(r.a, r.b, q.a, q.b) || meetingAllowed(r, q, allow)) continue;
            let best = null;
            for (const row of [r, q]) for (const k of [row.k, row.k + 1]) {
                const L = row.line;
                if (L.fixed.has(k % (L.closed ? L.verts.length - 1 : Infinity))) continue;
                const old = L.verts[k];
                const inc = rowsAt(L, k);
                const before = inc.reduce((s, x) => s + bad(x), 0);
                for (const [i, j] of steps) {
                    const p = snap([old[0] + i / GRID, old[1] + j / GRID]);
                    if (!ok(L, k, p)) continue;
                    setVertex(L, k, p);
                    const after = inc.reduce((s, x) => s + bad(x), 0);
                    const lensOk = inc.every((x) => lenOk(x));
                    setVertex(L, k, old);
                    if (!lensOk || after >= before) continue;
                    const score = after * 100 + Math.hypot(i, j);
                    if (!best || score < best.score) best = { score, L, k, p };
                }
            }
            if (best) { setVertex(best.L, best.k, best.p); fixed++; }
        }
        if (!fixed) break;
    }
    const left = findViolations(rows, allow);
    for (const [r, q] of left) log(`crossing left: rows ${r.s} and ${q.s} at ${r.a} ${r.b} / ${q.a} ${q.b}`);
    return left;
}

// Makes the box of a set of vertices equal `box` exactly: clamps what lies beyond and pulls
// the most extreme free vertex out to a bound that is not reached.
export function enforceBox(items, box, label, log) {
    // items: [{ L, k }] vertex references
    const get = (it) => it.L.verts[it.k];
    const set = (it, p) => {
        const n = it.L.verts.length - 1;
        if (it.L.closed && (it.k === 0 || it.k === n)) { it.L.verts[0] = p; it.L.verts[n] = p; } else it.L.verts[it.k] = p;
    };
    const free = (it) => !it.L.fixed.has(it.L.closed && it.k === it.L.verts.length - 1 ? 0 : it.k);
    const sides = [[0, 0, -1], [0, 1, 1], [1, 2, -1], [1, 3, 1]]; // coordinate, box index, outward sign
    for (const [c, bi, sg] of sides) {
        const bound = box[bi];
        if (bound === undefined || bound === null) continue;
        let reached = false;
        for (const it of items) {
            const p = get(it);
            if ((p[c] - bound) * sg > 1e-9) {
                if (!free(it)) throw new Error(`${label}: pinned vertex ${p} lies beyond ${bound}`);
                const q = p.slice(); q[c] = bound; set(it, q);
                reached = true;
            } else if (Math.abs(p[c] - bound) < 1e-9) reached = true;
        }
        if (!reached) {
            let best = null;
            for (const it of items) if (free(it) && (!best || (get(it)[c] - get(best)[c]) * sg > 0)) best = it;
            if (!best) throw new Error(`${label}: no free vertex to reach ${bound}`);
            const p = get(best), q = p.slice();
            if (Math.abs(q[c] - bound) > 0.5) log(`note: ${label}: moved ${p} by ${Math.abs(q[c] - bound).toFixed(2)} to reach ${bound}`);
            q[c] = bound; set(best, q);
        }
    }
    // the vertices that carry the bounds are now fixed
    for (const it of items) {
        const p = get(it);
        if (p[0] === box[0] || p[0] === box[1] || p[1] === box[2] || p[1] === box[3]) it.L.fixed.add(it.L.closed && it.k === it.L.verts.length - 1 ? 0 : it.k);
    }
}

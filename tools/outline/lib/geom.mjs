// Small planar geometry helpers in longitude/latitude degrees.

export const GRID = 12; // nodes per degree: 5 arc-minutes

export const dist = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);

// Value written with two decimals, as the table holds it.
export const r2 = (v) => Math.round(v * 100) / 100 + 0; // + 0 turns -0 into 0

// Nearest grid node, written with two decimals.
export const snapValue = (v) => r2(Math.round(v * GRID) / GRID);
export const snap = (p) => [snapValue(p[0]), snapValue(p[1])];

export const onGrid = (v) => snapValue(v) === r2(v);

export const samePt = (a, b) => a[0] === b[0] && a[1] === b[1];

export function signedArea(pts) {
    // pts: closed (last == first) or open (treated as closed)
    let s = 0;
    const n = pts.length;
    for (let i = 0; i < n; i++) {
        const a = pts[i], b = pts[(i + 1) % n];
        s += a[0] * b[1] - b[0] * a[1];
    }
    return s / 2;
}

export function bbox(pts) {
    let x0 = Infinity, x1 = -Infinity, y0 = Infinity, y1 = -Infinity;
    for (const [x, y] of pts) {
        if (x < x0) x0 = x;
        if (x > x1) x1 = x;
        if (y < y0) y0 = y;
        if (y > y1) y1 = y;
    }
    return [x0, x1, y0, y1];
}

export function pointInRing(p, ring) {
    let inside = false;
    for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
        const [xi, yi] = ring[i], [xj, yj] = ring[j];
        if (yi > p[1] !== yj > p[1] && p[0] < ((xj - xi) * (p[1] - yi)) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

export function distToSeg(p, a, b) {
    const dx = b[0] - a[0], dy = b[1] - a[1];
    const l2 = dx * dx + dy * dy;
    let t = l2 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2 : 0;
    t = Math.max(0, Math.min(1, t));
    return Math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

// Exact tests on hundredths of a degree (all table values have two decimals).
const H = (v) => Math.round(v * 100);
const orient = (a, b, c) => {
    const v = (H(b[0]) - H(a[0])) * (H(c[1]) - H(a[1])) - (H(b[1]) - H(a[1])) * (H(c[0]) - H(a[0]));
    return v > 0 ? 1 : v < 0 ? -1 : 0;
};
const onSeg = (a, b, p) =>
    Math.min(H(a[0]), H(b[0])) <= H(p[0]) && H(p[0]) <= Math.max(H(a[0]), H(b[0])) &&
    Math.min(H(a[1]), H(b[1])) <= H(p[1]) && H(p[1]) <= Math.max(H(a[1]), H(b[1]));

// Do closed segments ab and cd share any point?
export function segsMeet(a, b, c, d) {
    const o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    if (o1 !== o2 && o3 !== o4 && o1 * o2 <= 0 && o3 * o4 <= 0) {
        if (o1 !== 0 || o2 !== 0) return true;
    }
    if (o1 === 0 && onSeg(a, b, c)) return true;
    if (o2 === 0 && onSeg(a, b, d)) return true;
    if (o3 === 0 && onSeg(c, d, a)) return true;
    if (o4 === 0 && onSeg(c, d, b)) return true;
    return false;
}

// Two segments that share exactly the endpoint q: do they meet anywhere else (overlap)?
export function overlapBeyondJoint(a, b, c, d) {
    // a-b and c-d with some shared end. Collinear and pointing the same way from the joint.
    const shared = samePt(a, c) || samePt(a, d) ? a : b;
    const u = samePt(shared, a) ? b : a;
    const v = samePt(shared, c) ? d : c;
    if (orient(shared, u, v) !== 0) return false;
    const dot = (H(u[0]) - H(shared[0])) * (H(v[0]) - H(shared[0])) + (H(u[1]) - H(shared[1])) * (H(v[1]) - H(shared[1]));
    return dot > 0;
}

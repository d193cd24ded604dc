// Joins islands to a coast across narrow channels: the land of a window is rasterised,
// closed morphologically (grown and shrunk again by the same radius), and the outline of
// the result is traced with the land on its left. Used where a coast is drawn along the
// outer shores of islands that lie close off it.

// 1-D squared distance transform (Felzenszwalb and Huttenlocher).
function edt1(f, n, d, v, z) {
    let k = 0;
    v[0] = 0; z[0] = -Infinity; z[1] = Infinity;
    for (let q = 1; q < n; q++) {
        let s = (f[q] + q * q - (f[v[k]] + v[k] * v[k])) / (2 * q - 2 * v[k]);
        while (s <= z[k]) {
            k--;
            s = (f[q] + q * q - (f[v[k]] + v[k] * v[k])) / (2 * q - 2 * v[k]);
        }
        k++; v[k] = q; z[k] = s; z[k + 1] = Infinity;
    }
    k = 0;
    for (let q = 0; q < n; q++) { while (z[k + 1] < q) k++; const p = v[k]; d[q] = (q - p) * (q - p) + f[p]; }
}

// Squared distance (in cells) from every cell to the nearest cell where mask is set.
function edt(mask, W, H) {
    const INF = 1e12, g = new Float64Array(W * H), n = Math.max(W, H);
    const f = new Float64Array(n), d = new Float64Array(n), v = new Int32Array(n), z = new Float64Array(n + 1);
    for (let x = 0; x < W; x++) {
        for (let y = 0; y < H; y++) f[y] = mask[y * W + x] ? 0 : INF;
        edt1(f, H, d, v, z);
        for (let y = 0; y < H; y++) g[y * W + x] = d[y];
    }
    for (let y = 0; y < H; y++) {
        for (let x = 0; x < W; x++) f[x] = g[y * W + x];
        edt1(f, W, d, v, z);
        for (let x = 0; x < W; x++) g[y * W + x] = d[x];
    }
    return g;
}

export function closedOutline(rings, win, radius, kx = 1, res = 1 / 60) {
    // kx shrinks degrees of longitude to the length of degrees of latitude (cos of the latitude)
    const [x0, x1, y0, y1] = win;
    const rx = res / kx;
    const W = Math.ceil((x1 - x0) / rx), H = Math.ceil((y1 - y0) / res);
    const tog = new Uint8Array(W * H + H);
    for (const ring of rings) {
        for (let i = 0; i + 1 < ring.length; i++) {
            const [ax, ay] = ring[i], [bx, by] = ring[i + 1];
            if (Math.abs(bx - ax) > 180) continue;
            const ja = (ay - y0) / res - 0.5, jb = (by - y0) / res - 0.5;
            const jlo = Math.max(0, Math.ceil(Math.min(ja, jb))), jhi = Math.min(H - 1, Math.floor(Math.max(ja, jb) - 1e-12));
            for (let j = jlo; j <= jhi; j++) {
                if (ja === jb) continue;
                const t = (j - ja) / (jb - ja);
                const xc = (ax + t * (bx - ax) - x0) / rx - 0.5;
                const i0 = Math.max(0, Math.min(W, Math.ceil(xc)));
                tog[j * (W + 1) + i0] ^= 1;
            }
        }
    }
    const land = new Uint8Array(W * H);
    for (let j = 0; j < H; j++) { let s = 0; for (let i = 0; i < W; i++) { s ^= tog[j * (W + 1) + i]; land[j * W + i] = s; } }
    const r2 = (radius / res) ** 2;
    const dl = edt(land, W, H);
    const grown = new Uint8Array(W * H);
    for (let k = 0; k < W * H; k++) grown[k] = dl[k] <= r2 ? 1 : 0;
    const water = new Uint8Array(W * H);
    for (let k = 0; k < W * H; k++) water[k] = grown[k] ? 0 : 1;
    // cells outside the window count as water
    const dw = edt(water, W, H);
    const closed = new Uint8Array(W * H);
    for (let j = 0; j < H; j++) for (let i = 0; i < W; i++) {
        const k = j * W + i;
        const edge = Math.min(i + 1, j + 1, W - i, H - j) ** 2;
        closed[k] = grown[k] && dw[k] > r2 && edge > r2 ? 1 : 0;
    }
    // boundary edges with land on the left, as corner-to-corner steps
    const at = (i, j) => (i >= 0 && j >= 0 && i < W && j < H ? closed[j * W + i] : 0);
    const next = new Map();
    const key = (i, j) => j * (W + 2) + i;
    const add = (a, b) => { const k = key(a[0], a[1]); if (!next.has(k)) next.set(k, []); next.get(k).push(b); };
    for (let j = -1; j < H; j++) for (let i = -1; i < W; i++) {
        // corners are (i, j) at the lower-left of cell (i, j)
        const c = at(i, j);
        if (c !== at(i, j + 1) && i >= 0) { // horizontal edge at top of cell (i, j)
            if (c) add([i + 1, j + 1], [i, j + 1]); else add([i, j + 1], [i + 1, j + 1]);
        }
        if (c !== at(i + 1, j) && j >= 0) { // vertical edge at right of cell (i, j)
            if (c) add([i + 1, j], [i + 1, j + 1]); else add([i + 1, j + 1], [i + 1, j]);
        }
    }
    const loops = [];
    const used = new Set();
    for (const [k0, outs] of next) {
        for (const b0 of outs) {
            const ek = k0 + ':' + key(b0[0], b0[1]);
            if (used.has(ek)) continue;
            const loop = [];
            let a = [k0 % (W + 2), Math.floor(k0 / (W + 2))], b = b0;
            for (let guard = 0; guard < 1e7; guard++) {
                used.add(key(a[0], a[1]) + ':' + key(b[0], b[1]));
                loop.push(a);
                const cands = next.get(key(b[0], b[1])).filter((c) => !used.has(key(b[0], b[1]) + ':' + key(c[0], c[1])));
                if (!cands.length) break;
                // at a saddle keep the land cells apart: take the sharpest left turn
                const dx = b[0] - a[0], dy = b[1] - a[1];
                cands.sort((p, q) => turn(dx, dy, p[0] - b[0], p[1] - b[1]) - turn(dx, dy, q[0] - b[0], q[1] - b[1]));
                a = b; b = cands[0];
            }
            // edge midpoints, in degrees
            const pts = loop.map((p, i) => {
                const q = loop[(i + 1) % loop.length];
                return [x0 + ((p[0] + q[0]) / 2) * rx, y0 + ((p[1] + q[1]) / 2) * res];
            });
            loops.push(pts);
        }
    }
    return loops;
}

// -1 left, 0 straight, 1 right (for sorting: left turns first)
function turn(dx, dy, ex, ey) {
    const c = dx * ey - dy * ex;
    return c > 0 ? -1 : c < 0 ? 1 : 0;
}

// The twelve chunks: segment ranges, length limits (rounded to hundredths) and bounds.
// dpmax is the longest segment the simplification may choose by default; longer ones are
// allowed only where an entry or pin says so. lp and lq price length and squared length (see
// manifest.mjs); lq holds the mean length near the stated 0.68 with the stated medians.
export const chunks = [
    { n: 1, first: 1, last: 678, lmin: 0.23, lmax: 6.01, lp: 0.1, box: [-180, 180, -85.58, 0] },
    { n: 2, first: 679, last: 1376, lq: 0.2, lmin: 0.16, lmax: 1.12, box: [-97.92, -34.75, -53.83, 50.33] },
    { n: 3, first: 1377, last: 2072, lq: 1.5, lmin: 0.19, lmax: 2.01, dpmax: 1.5, lp: 0.2, box: [-167.83, -55.67, 0, 74.17] },
    { n: 4, first: 2073, last: 2676, lmin: 0.08, lmax: 1.37, box: [-125.08, -35.83, -55.67, 68.25] },
    { n: 5, first: 2677, last: 3308, lmin: 0.21, lmax: 3.92, dpmax: 3.0, lp: 0.1, box: [-178.25, 173.33, 48.33, 83.08] },
    { n: 6, first: 3309, last: 4000, lq: 1, lmin: 0.25, lmax: 4.84, dpmax: 3.0, lp: 0.1, box: [-73, 95.83, -34.75, 83.65] },
    { n: 7, first: 4001, last: 4696, lq: 1, lmin: 0.19, lmax: 2.76, lp: 0.1, box: [-180, 180, 1.42, 77.75] },
    { n: 8, first: 4697, last: 5396, lmin: 0.24, lmax: 1.61, box: [-9.33, 69.08, 30.25, 71.17] },
    { n: 9, first: 5397, last: 6044, lmin: 0.17, lmax: 1.03, box: [-17.42, 132.92, -49.67, 62.83] },
    { n: 10, first: 6045, last: 6658, lq: 0.5, lmin: 0.18, lmax: 2.91, dpmax: 2.0, box: [-180, 180, 26.08, 81.75] },
    { n: 11, first: 6659, last: 7306, lmin: 0.18, lmax: 0.97, box: [-28.67, 178.5, -47.33, 39.92] },
    { n: 12, first: 7307, last: 7961, lmin: 0.18, lmax: 0.97, box: [-176.83, 179.92, -44.17, 22.22] },
];

// Points where rows may meet other than at the joint of two consecutive rows.
export const touches = [
    [-75.75, 36.08], [-75.5, 35.75], // the Outer Banks spit drawn out and back
    [-70, 41.75], // Monomoy: the line runs back down the meridian -70
    [-99.67, 51.58], // Lakes Winnipegosis and Manitoba
    [-61.58, 16.17], // the two wings of Guadeloupe
    [112.83, 74.08], // the island loop off the Taymyr coast
    [26.17, 40], [26.58, 40.33], // the Dardanelles, out and back
    [9.33, 0], // the mainland of Africa and Eurasia closes here across two open polylines
    [77.33, 46.58], // Lake Balkhash
    [-13.83, 28.83], // Fuerteventura and Lanzarote
    [174.92, -37], // the North Island
    [119.5, -8.58], [122.42, -8.67], // Lombok with Sumbawa and Flores
    [-172.13, -13.75], // Savai'i and Upolu
    [59.25, 80.42], [62.33, 80.92], // eastern Franz Josef Land
    [114.42, -8.17], // Bali starts on a vertex of Java
    [105.92, -2.67], // Bangka and Sumatra
    [151.42, -3], // New Ireland: spur and loop
    [166.83, -15.25], // Espiritu Santo: spur and loop
];

// Pairs of rows that lie on top of each other (in whole or in part).
export const overlaps = [
    [1242, 1243],
    [1286, 1287],
    [5237, 5249],
];

// The stated counts of value forms: whole degrees, one decimal (x.5 on the grid) and values off
// the 5-minute grid, per chunk or per group of chunks where only the group's count is given.
export const forms = [
    { chunks: [1], kind: 'whole', count: 541 }, // the whole list's 3984 less the other stated counts
    { chunks: [2], kind: 'whole', count: 453 },
    { chunks: [3], kind: 'whole', count: 390 },
    { chunks: [4], kind: 'whole', count: 282 },
    { chunks: [5], kind: 'whole', count: 313 },
    { chunks: [6], kind: 'whole', count: 270 },
    { chunks: [7], kind: 'whole', count: 264 },
    { chunks: [8], kind: 'whole', count: 328 },
    { chunks: [9], kind: 'whole', count: 285 },
    { chunks: [10, 11, 12], kind: 'whole', count: 858 },
    { chunks: [3, 4], kind: 'one', count: 504 },
    { chunks: [5], kind: 'one', count: 326 },
    { chunks: [6], kind: 'one', count: 248 },
    { chunks: [7], kind: 'one', count: 278 },
    { chunks: [8], kind: 'one', count: 274 },
    { chunks: [9], kind: 'one', count: 267 },
    { chunks: [10, 11, 12], kind: 'one', count: 786 },
    { chunks: [1], kind: 'off', count: 4 },
    { chunks: [2], kind: 'off', count: 0 },
    { chunks: [3], kind: 'off', count: 66 },
    { chunks: [4], kind: 'off', count: 72 },
    { chunks: [5], kind: 'off', count: 326 },
    { chunks: [6], kind: 'off', count: 76 },
    { chunks: [7], kind: 'off', count: 2 },
    { chunks: [8], kind: 'off', count: 0 },
    { chunks: [9], kind: 'off', count: 0 },
    { chunks: [10, 11, 12], kind: 'off', count: 284 },
];

// Rows that may hold values off the 5-minute grid: [first, last, latitudes only].
export const offGrid = [
    [585, 587, false], [1517, 1518, true], [1548, 1646, true], [2053, 2077, true], [2388, 2388, false],
    [2401, 2407, false], [2515, 2515, false], [2530, 2545, false], [2761, 3242, true], [3311, 3429, true],
    [4468, 4469, true], [6196, 6200, false], [6256, 6262, false], [6367, 6441, false], [6442, 6448, false],
    [6454, 6465, false], [6471, 6486, false], [6659, 6693, false], [6694, 6695, false], [6697, 6708, false],
    [7900, 7904, false], [7918, 7929, false], [7930, 7961, false],
];

// Rows whose stated lengths are the extremes of their chunks: the value pass leaves them alone.
export const lengthRows = [1550, 2578, 2074, 3375, 5586, 6428];

// Chunk 10, segments 6045-6658 (Shikoku, begun in chunk 9, is in c09.mjs): the islands of Japan
// and the north-west Pacific, the Arctic islands from Wrangel Island west to Svalbard, the
// islands of the North Atlantic, the North Sea and the Baltic, Great Britain and Ireland, and the
// islands of the western Mediterranean to the Peloponnese.
const isle = (name, seg, probe, extra = {}) => ({ name, seg, closed: true, route: [{ f: `land@${probe}` }], ...extra });
// Hand-placed polylines: every vertex given (a ring repeats no point at its end).
export const hand = (name, seg, pts, closed, extra = {}) => ({
    name, seg, closed, route: [{ ps: closed ? [...pts, pts[0]] : pts }], fit: false,
    at: pts.map((p, i) => [seg[0] - 1 + i, ...p]).filter(([s]) => s >= seg[0] - 1), ...extra,
});
const EA = 'land~@9.5,0';
const M1 = { grid: 60 }; // outlines held at whole arc-minutes
const entries = [
    isle('Honshu', [6058, 6135], '138,36', { box: [130.92, 141.92, 33.42, 41.5] }),
    isle('Hokkaido', [6136, 6177], '142.8,43.4', { box: [139.75, 145.83, 41.42, 45.5] }),
    hand('Okinawa Island', [6178, 6180], [[127.67, 26.08], [127.83, 26.42], [128, 26.58], [128.33, 26.83]], false),
    hand('Amami Oshima', [6181, 6181], [[129.17, 28.17], [129.67, 28.5]], false),
    hand('Kunashir', [6182, 6183], [[145.58, 43.75], [145.92, 44.08], [146.58, 44.42]], false),
    isle('Iturup', [6184, 6189], '147.9,45.0'),
    isle('Urup', [6190, 6194], '149.9,45.9'),
    hand('Simushir', [6195, 6195], [[152.08, 46.92], [152.25, 47.17]], false),
    isle('Paramushir', [6196, 6200], '155.7,50.4', M1),
    isle('Bolshoy Shantar Island', [6201, 6204], '137.6,55.0'),
    isle('Karaginsky Island', [6205, 6209], '164.0,58.9'),
    isle('Sakhalin', [6210, 6255], '142.8,50', { box: [141.67, 144.33, 45.92, 54.33] }),
    // Wrangel Island, cut at the 180th meridian into two open pieces
    hand('Wrangel Island, east of the meridian', [6256, 6258], [[180, 71.53], [178.83, 71.42], [178.92, 71.08], [180, 71]], false),
    hand('Wrangel Island, west of the meridian', [6259, 6262], [[-180, 71], [-178.83, 70.92], [-177.42, 71.17], [-178.58, 71.58], [-180, 71.53]], false),
    isle('Bolshoy Lyakhovsky Island', [6263, 6270], '141.5,73.5'),
    isle('Maly Lyakhovsky Island', [6271, 6274], '140.9,74.1'),
    isle('New Siberia Island', [6275, 6281], '149,75.1'),
    isle('Kotelny Island with Faddeyevsky Island', [6282, 6297], '139,75.8', { lmax: 2.91 }),
    isle('Bolshevik Island', [6298, 6306], '102,78.7', { lmax: 2.91 }),
    {
        name: 'October Revolution Island with Komsomolets Island', seg: [6307, 6321], closed: true, lmax: 2.91,
        route: [{ close: 0.15, win: [92, 100.8, 78.6, 81.4], from: [95, 80.5], aspect: true }],
    },
    {
        // the two islands of Novaya Zemlya as one outline across Matochkin Shar
        name: 'Novaya Zemlya', seg: [6322, 6360], closed: true,
        route: [{ close: 0.12, win: [51, 70, 70.55, 77.3], from: [52.5, 71.5], aspect: true }],
        box: [51.67, 69.08, 70.58, 77],
    },
    isle('Kolguyev Island', [6361, 6366], '49,69.2'),
    // Franz Josef Land, at whole arc-minutes: the eastern islands (three lobes meeting at two
    // points), the central and northern islands, one island off them, the western islands
    hand('Franz Josef Land, the eastern islands', [6367, 6380], [
        [59.25, 80.42], [58.2, 80.5], [57.68, 80.2], [58.5, 80.07], [59.25, 80.42], // Hall Island (back at the shared point)
        [60.8, 80.25], [61.6, 80.55], [62.33, 80.92], // Wilczek Land, south coast, to the second shared point
        [63.5, 80.73], [65.3, 80.85], [64.2, 81.12], [62.33, 80.92], // Graham Bell Island
        [61.2, 80.95], [60.1, 80.72], // Wilczek Land, north coast
    ], true, { lmax: 2.91 }),
    hand('Franz Josef Land, the central and northern islands', [6381, 6394], [
        [55.3, 80.05], [57.5, 80.22], [57.9, 80.72], [58.5, 81.3], [58.2, 81.75], [56.9, 81.6], [55.7, 81.3],
        [54.4, 81.15], [53.3, 80.95], [54, 80.75], [55, 80.62], [55.2, 80.4], [54.9, 80.22], [55, 80],
    ], true, { lmax: 2.91 }),
    hand('Franz Josef Land, an island', [6395, 6398], [[53.72, 80.22], [54.5, 80.2], [54.35, 80.48], [53.85, 80.45]], true),
    hand('Franz Josef Land, the western islands', [6399, 6403], [[47.8, 80.6], [50.2, 80.45], [52, 80.7], [50.6, 81.05], [48.3, 80.9]], true, { lmax: 2.91 }),
    {
        // Spitsbergen with Barentsoya, Edgeoya and Nordaustlandet as one outline
        name: 'Svalbard', seg: [6404, 6441], closed: true, grid: 60, lmax: 2.85,
        route: [{ close: 0.15, win: [10, 28.5, 76.3, 80.8], from: [16, 76.6], aspect: true }],
        rows: { 6428: [20.92, 79.33, 23.83, 79.17] },
        box: [11, 27, 76.5, 80.5], fit: false,
    },
    hand('the Faroe Islands', [6442, 6445], [[-7.43, 62.07], [-6.9, 61.42], [-6.58, 61.85], [-6.6, 62.35]], true),
    hand('Shetland', [6446, 6447], [[-1.28, 59.87], [-1.22, 60.45], [-0.83, 60.8]], false),
    hand('Orkney', [6448, 6448], [[-3.35, 58.87], [-2.72, 59.28]], false),
    isle('Lewis and Harris', [6449, 6453], '-6.6,58.2'),
    isle('Funen', [6454, 6458], '10.4,55.3', M1),
    isle('Zealand', [6459, 6465], '12,55.5', M1),
    {
        name: 'Lolland with Falster', seg: [6466, 6470], closed: true,
        route: [{ close: 0.05, win: [10.9, 12.18, 54.5, 55.05], from: [11.4, 54.6] }],
    },
    isle('Gotland', [6471, 6475], '18.5,57.5', M1),
    isle('Saaremaa', [6476, 6481], '22.5,58.4', M1),
    isle('Hiiumaa', [6482, 6486], '22.6,58.9', M1),
    isle('Great Britain', [6487, 6574], '-2,53', { box: [-6.67, 1.83, 50, 58.58] }),
    isle('Ireland', [6575, 6608], '-8,53'),
    isle('Corsica', [6609, 6614], '9.1,42.1'),
    isle('Sardinia', [6615, 6622], '9,40'),
    isle('Sicily', [6623, 6630], '14,37.5'),
    {
        // cut off from the mainland at the Isthmus of Corinth
        name: 'the Peloponnese', seg: [6631, 6658], closed: true, fit: false,
        route: [{ f: EA, from: [21.08, 37.75], to: [23.035, 37.878] }, { f: EA, from: [22.92, 37.958], to: [21.08, 37.75] }],
        rows: { 6658: [21.33, 38.08, 21.08, 37.75] }, at: [[6630, 21.08, 37.75]],
    },
];

// The Arctic islands from Kotelny to Svalbard keep their long rows (the 22 rows over 2 degrees
// lie there): the chunk's price on squared length is not theirs.
export default entries.map((e) => (e.seg[0] >= 6263 && e.seg[1] <= 6441 && e.lq === undefined ? { ...e, lq: 0 } : e));

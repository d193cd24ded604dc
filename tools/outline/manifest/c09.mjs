// Chunk 9 after the mainland (segments 5513-6044): the lakes and inland seas of Africa and Asia,
// the islands of the Indian Ocean and of East Asia as far as Kyushu, and the start of Shikoku.
const EA = 'land~@9.5,0';
const lake = (name, seg, ref, extra = {}) => ({ name, seg, closed: true, route: [{ f: ref }], ...extra });
const isle = (name, seg, probe, extra = {}) => ({ name, seg, closed: true, route: [{ f: `land@${probe}` }], ...extra });
const BAL = 'lakes110@74.5,46.2', PB = [77.33, 46.58]; // Lake Balkhash and its narrows
export default [
    lake('Lake Chad', [5513, 5526], 'hand:chad'),
    lake('Lake Victoria', [5527, 5545], 'lakes50@33,-1'),
    lake('Lake Tanganyika', [5546, 5567], 'lakes110@29.5,-6'),
    lake('Lake Malawi', [5568, 5588], 'lakes50@34.5,-11', { at: [[5585, 34.67, -11.17], [5586, 34.67, -11]] }),
    {
        // cut off from the Sea of Marmara at the Bosphorus and from the Sea of Azov at the Kerch Strait
        name: 'the Black Sea', seg: [5589, 5659], closed: true, fit: false,
        route: [{ f: EA, from: [29.04, 41.24], to: [36.45, 45.2] }, { f: EA, from: [36.63, 45.16], to: [29.16, 41.21] }],
    },
    {
        name: 'the Sea of Azov', seg: [5660, 5680], closed: true, fit: false,
        route: [{ f: EA, from: [36.55, 45.42], to: [36.72, 45.38] }],
    },
    lake('the Caspian Sea', [5681, 5763], 'land@50,42'),
    lake('the Aral Sea', [5764, 5789], 'lakes50@59.5,45'),
    {
        name: 'Lake Balkhash', seg: [5790, 5812], closed: true,
        route: [
            { f: BAL, from: [73.43, 45.7], to: [77.21, 46.4] }, { p: PB },
            { f: BAL, from: [77.6, 46.37], to: [77.5, 46.65] }, { p: PB },
            { f: BAL, from: [77.17, 46.65], to: [73.43, 45.7] },
        ],
        at: [[5798, ...PB], [5805, ...PB]],
    },
    lake('Lake Baikal', [5813, 5838], 'lakes50@108,53'),
    lake('Lake Ladoga', [5839, 5852], 'lakes50@31.5,60.8'),
    lake('Lake Onega', [5853, 5868], 'lakes50@35.5,61.7'),
    isle('Madagascar', [5869, 5935], '47,-19'),
    isle('Reunion', [5936, 5940], '55.5,-21.1'),
    isle('Mauritius', [5941, 5944], '57.55,-20.3'),
    isle('Socotra', [5945, 5950], '54,12.5'),
    isle('Kerguelen', [5951, 5962], '69.5,-49.3'),
    { name: 'the Andaman Islands', seg: [5963, 5964], route: [{ ps: [[92.92, 13.33], [92.83, 12.58], [92.67, 11.83]] }], rows: { 5963: [92.92, 13.33, 92.83, 12.58], 5964: [92.83, 12.58, 92.67, 11.83] } },
    { name: 'Simeulue', seg: [5965, 5965], route: [{ ps: [[95.92, 2.75], [96.5, 2.42]] }], rows: { 5965: [95.92, 2.75, 96.5, 2.42] } },
    isle('Nias', [5966, 5970], '97.6,1.1'),
    isle('Siberut', [5971, 5975], '98.8,-1.4'),
    isle('Sri Lanka', [5976, 5993], '80.7,7.8'),
    isle('Hainan', [5994, 6007], '109.7,19.2'),
    isle('Taiwan', [6008, 6022], '121,23.7'),
    isle('Kyushu', [6023, 6042], '131,32.5'),
    {
        name: 'Shikoku', seg: [6043, 6057], closed: true, route: [{ f: 'land@133.5,33.7', from: [132.25, 33.42] }],
        rows: { 6043: [132.25, 33.42, 132.42, 32.92], 6044: [132.42, 32.92, 132.92, 32.75], 6045: [132.92, 32.75, 133.08, 33.08] },
    },
];

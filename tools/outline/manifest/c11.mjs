// Chunk 11, segments 6659-7306: the islands of the eastern Mediterranean and of the eastern
// Atlantic, Bioko, Australia with its islands, New Zealand, and the Sunda Islands to Sumba.
import { hand } from './c10.mjs';
const isle = (name, seg, probe, extra = {}) => ({ name, seg, closed: true, route: [{ f: `land@${probe}` }], ...extra });
const M1 = { grid: 60 };
const AUCK = [174.92, -37]; // the North Island's outline passes twice through the Auckland isthmus
const NI = 'land@175.5,-38.5';
export default [
    {
        name: 'Crete', seg: [6659, 6672], closed: true, grid: 60,
        route: [{ f: 'land@24.9,35.2', from: [23.5, 35.17] }], rows: { 6659: [23.5, 35.17, 24, 35.17] },
    },
    isle('Cyprus', [6673, 6682], '33,35', M1),
    isle('Mallorca', [6683, 6688], '3,39.6', M1),
    isle('Rhodes', [6689, 6693], '28,36.2', M1),
    hand('Lesbos', [6694, 6695], [[26, 39.22], [26.25, 39.3], [26.25, 39.05]], false),
    hand('Chios', [6696, 6696], [[26, 38.5], [26, 38.25]], false),
    hand('the central Azores', [6697, 6697], [[-28.67, 38.57], [-28.17, 38.4]], false),
    hand('Sao Miguel', [6698, 6698], [[-25.83, 37.8], [-25.17, 37.8]], false),
    isle('Tenerife', [6699, 6703], '-16.6,28.3', M1),
    isle('Gran Canaria', [6704, 6708], '-15.6,27.95', M1),
    hand('Fuerteventura with Lanzarote', [6709, 6716], [
        [-13.83, 28.83], [-14.25, 28.42], [-14.5, 28.08], [-13.92, 28.25], // Fuerteventura
        [-13.83, 28.83], [-13.42, 28.92], [-13.42, 29.17], [-13.75, 29.08], // Lanzarote
    ], true),
    isle('Bioko', [6717, 6720], '8.7,3.5'),
    {
        name: 'Australia', seg: [6721, 7010], closed: true,
        route: [{ f: 'land@134,-25', from: [115.17, -34.17] }],
        rows: { 7010: [115.17, -33.58, 115.17, -34.17] }, at: [[6720, 115.17, -34.17]], box: [113.33, 153.67, -39.17, -10.83], fit: false,
    },
    {
        name: 'Melville Island with Bathurst Island', seg: [7011, 7020], closed: true,
        route: [{ close: 0.06, win: [129.8, 131.7, -12, -11.1], from: [131, -11.3] }],
    },
    isle('Kangaroo Island', [7021, 7025], '137.2,-35.8'),
    isle('Tasmania', [7026, 7045], '146.5,-42'),
    {
        name: 'the North Island', seg: [7046, 7097], closed: true, fit: false,
        route: [
            { f: NI, from: [173.3, -34.9], to: [174.75, -37.02] }, { p: AUCK },
            { f: NI, from: [174.8, -37.08], to: [174.95, -36.9] }, { p: AUCK },
            { f: NI, from: [174.9, -36.85], to: [173.3, -34.9] },
        ],
        via: [AUCK, AUCK], box: [172.83, 178.5, -41.58, -34.5],
    },
    isle('the South Island', [7098, 7142], '170.5,-43.5', { box: [166.5, 174.33, -46.67, -40.67] }),
    hand('Stewart Island', [7143, 7145], [[167.83, -47.33], [168.17, -46.83], [167.5, -46.92]], true),
    isle('Sumatra', [7146, 7211], '101.5,-0.5', { box: [95.33, 106.17, -5.75, 5.67], via: [[105.92, -2.67]] }),
    isle('Java', [7212, 7253], '110,-7.3', { box: [105.5, 114.42, -8.58, -5.83], via: [[114.42, -8.17]] }),
    {
        name: 'Bali', seg: [7254, 7258], closed: true,
        route: [{ f: 'land@115.1,-8.4', from: [114.42, -8.17] }], at: [[7253, 114.42, -8.17]],
    },
    hand('Lombok with Sumbawa and Flores', [7259, 7290], [
        [116, -8.75], [116.5, -8.92], [116.83, -8.75], [117.33, -9], [117.83, -9.08], [118.5, -8.83], [119, -8.75],
        [119.5, -8.58], [120, -8.83], [120.75, -8.83], [121.5, -8.83], [122, -8.75], [122.42, -8.67], [123, -8.5],
        [123.67, -8.5], [123.42, -8.25], [122.83, -8.33], [122.42, -8.67], [121.75, -8.42], [121, -8.42],
        [120.33, -8.25], [119.83, -8.42], [119.5, -8.58], [119, -8.33], [118.67, -8.17], [118.25, -8.08],
        [117.67, -8.17], [117.17, -8.42], [116.75, -8.5], [116.5, -8.25], [116.25, -8.17], [116, -8.42],
    ], true),
    isle('Alor', [7291, 7294], '124.7,-8.25'),
    isle('Wetar', [7295, 7299], '126,-7.8'),
    {
        name: 'Sumba', seg: [7300, 7306], closed: true,
        route: [{ f: 'land@120,-9.7', from: [119, -9.42] }], rows: { 7306: [119.5, -9.33, 119, -9.42] },
    },
];

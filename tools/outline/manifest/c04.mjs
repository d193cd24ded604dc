// Chunk 4, segments 2078-2676: the large lakes of North America and the islands off the Americas.
const lake = (name, seg, probe, extra = {}) => ({ name, seg, closed: true, route: [{ f: `lakes50@${probe}` }], ...extra });
const isle = (name, seg, probe, extra = {}) => ({ name, seg, closed: true, route: [{ f: `land@${probe}` }], ...extra });
// an open stroke drawn along an island from one end to the other
const stroke = (name, seg, probe, from, to, extra = {}) => ({ name, seg, route: [{ f: `land@${probe}`, from, to }], at: [[seg[0] - 1, ...from], [seg[1], ...to]], ...extra });
const row = (name, s, r) => ({ name, seg: [s, s], route: [{ p: [r[0], r[1]] }, { p: [r[2], r[3]] }], rows: { [s]: r } });
// a short open line through hand-placed points
const line = (name, s, pts) => ({ name, seg: [s, s + pts.length - 2], route: [{ ps: pts }], at: pts.map((p, i) => [s - 1 + i, ...p]) });
const P = [-99.67, 51.58]; // where the rings of Lakes Winnipegosis and Manitoba meet
export default [
    lake('Great Slave Lake', [2078, 2104], '-114,61.8'),
    lake('Lake Athabasca', [2105, 2116], '-109,59.2'),
    lake('Reindeer Lake', [2117, 2126], '-102.3,57.2'),
    lake('Lake Winnipeg', [2127, 2146], '-97,52'),
    {
        name: 'Lakes Winnipegosis and Manitoba', seg: [2147, 2168], closed: true,
        route: [{ f: 'hand:winnipegosis', from: P }, { f: 'hand:manitoba', from: P }],
        at: [[2146, ...P], [2158, ...P]],
    },
    lake('Lake Superior', [2169, 2201], '-88,47.7'),
    { name: 'Lakes Michigan and Huron', seg: [2202, 2255], closed: true, route: [{ f: 'lakes50+@-87,43.5;-82.3,44.5' }] },
    lake('Manitoulin Island', [2256, 2260], '-82.2,45.8'),
    lake('Lake Erie', [2261, 2277], '-81.5,42.2'),
    lake('Lake Ontario', [2278, 2292], '-77.9,43.6'),
    isle('Isabela Island, Galapagos', [2293, 2299], '-91.1,-0.5'),
    isle('Chiloe Island', [2300, 2308], '-73.9,-42.5'),
    {
        name: 'Tierra del Fuego with the islands west and south of it', seg: [2309, 2358], closed: true,
        route: [{ close: 0.1, win: [-76, -63.5, -56.3, -52.2], from: [-68.6, -52.65], omit: [[-70, -50], [-76, -73.5, -52.5, -51], [-65, -63.5, -55.1, -54.5]] }],
    },
    { name: 'the Falkland Islands', seg: [2359, 2373], closed: true, route: [{ close: 0.12, win: [-61.9, -57.3, -52.7, -50.8], from: [-61.3, -51.5] }] },
    isle('South Georgia', [2374, 2380], '-36.5,-54.3'),
    isle('Trinidad', [2381, 2387], '-61.3,10.45'),
    row('Curacao', 2388, [-69.15, 12.38, -68.75, 12.05]),
    isle('Jamaica', [2389, 2400], '-77.3,18.1'),
    isle('Isla de la Juventud', [2401, 2407], '-82.8,21.7'),
    isle('Cuba', [2408, 2463], '-79,22', { at: [[2407, -84.83, 21.83]], pins: [[2429, -77.73, 19.83]] }),
    isle('Hispaniola', [2464, 2500], '-71,19', { route: [{ f: 'land@-71,19', from: [-74.45, 18.45] }], pins: [[2470, -71.42, 17.6]] }),
    isle('Puerto Rico', [2501, 2508], '-66.5,18.25'),
    {
        name: 'Guadeloupe', seg: [2509, 2514], closed: true,
        route: [{ ps: [[-61.58, 16.17], [-61.75, 16.33], [-61.67, 16], [-61.58, 16.17], [-61.17, 16.25], [-61.5, 16.5], [-61.58, 16.17]] }],
        at: [[2509, -61.75, 16.33], [2510, -61.67, 16], [2511, -61.58, 16.17], [2512, -61.17, 16.25], [2513, -61.5, 16.5]],
    },
    row('Martinique', 2515, [-61.22, 14.87, -60.83, 14.42]),
    isle('Andros', [2516, 2524], '-77.9,24.5'),
    isle('Great Inagua', [2525, 2529], '-73.4,21.05'),
    stroke('Grand Bahama', [2530, 2533], '-78.5,26.6', [-78.98, 26.69], [-77.93, 26.6]),
    stroke('Great Abaco', [2534, 2535], '-77.2,26.4', [-77.05, 26.92], [-77.3, 25.9]),
    line('Eleuthera', 2536, [[-76.7, 25.55], [-76.3, 25.1], [-76.15, 24.7]]),
    row('Cat Island', 2538, [-75.75, 24.65, -75.35, 24.15]),
    row('Long Island, Bahamas', 2539, [-75.3, 23.65, -74.85, 22.9]),
    line('Crooked Island and Acklins', 2540, [[-74.3, 22.83], [-74.0, 22.7], [-73.85, 22.2]]),
    row('Mayaguana', 2542, [-73.17, 22.42, -72.72, 22.32]),
    line('the Caicos Islands', 2543, [[-72.3, 21.8], [-71.94, 21.9], [-71.7, 21.8]]),
    row('the Florida Keys', 2545, [-81.5, 24.65, -80.5, 25.05]),
    line('the Outer Banks at Cape Hatteras', 2546, [[-75.5, 35.67], [-75.5, 35.25], [-75.92, 35.08]]),
    isle('Long Island, New York', [2548, 2555], '-73,40.8'),
    isle('Anticosti Island', [2556, 2565], '-63,49.4'),
    isle('Prince Edward Island', [2566, 2575], '-63.3,46.35'),
    // Coats Island, with the shortest row of the list on its east coast
    { name: 'Coats Island', seg: [2576, 2581], closed: true, fit: false,
      route: [{ ps: [[-83.08, 62.92], [-82, 62.17], [-80.83, 62.67], [-80.83, 62.75], [-81.75, 63.17], [-82.5, 63.08], [-83.08, 62.92]] }],
      at: [[2575, -83.08, 62.92], [2576, -82, 62.17], [2577, -80.83, 62.67], [2578, -80.83, 62.75], [2579, -81.75, 63.17], [2580, -82.5, 63.08]] },
    isle('Mansel Island', [2582, 2586], '-80,62'),
    { name: 'the Belcher Islands', seg: [2587, 2594], closed: true, route: [{ close: 0.12, win: [-80.6, -78.4, 55.4, 57.0], from: [-79.8, 56.5] }] },
    isle('Akimiski Island', [2595, 2599], '-81.3,53'),
    isle('Newfoundland', [2600, 2649], '-56,48.5', { route: [{ f: 'land@-56,48.5', from: [-59.33, 47.92] }], at: [[2599, -59.33, 47.92]], pins: [[2615, -53.07, 46.65]] }),
    isle('Southampton Island', [2650, 2669], '-84.5,64.5'),
    isle('Prince Charles Island', [2670, 2676], '-77,67.75', {
        route: [{ f: 'land@-77,67.75', from: [-77.25, 67.67] }],
        rows: { 2675: [-75.33, 68.25, -76.5, 68.25], 2676: [-76.5, 68.25, -77.25, 67.67] },
    }),
];

// Chunk 1, segments 1-678: Antarctica and the islands off it. (The Americas, which begin at
// segment 588, are in c02.mjs.)
const ANT = 'land~@-150,-85';
export default [
    {
        name: 'Antarctica', seg: [1, 513],
        route: [
            { f: ANT, from: [-180, -84.35], to: [-145.75, -76.75] },
            // the peninsula in Sulzberger Bay is drawn as an island of its own (below)
            { f: ANT, from: [-145.44, -76.41], to: [180, -84.27] },
        ],
        rows: { 1: [-180, -83.83, -178, -84.33], 2: [-178, -84.33, -174, -84.5], 3: [-174, -84.5, -170, -84.67] },
        at: [[513, 180, -83.83]],
        // the southernmost point of the list, on the grounding line south of the Ross Ice Shelf
        via: [[-156.83, -85.58]],
        box: [-180, 180, -85.58, -63.25], fit: false,
    },
    { name: 'Ross Island', seg: [514, 518], closed: true, route: [{ f: 'land@167.82,-77.5' }], box: [166.33, 169.67, -77.67, -77.08] },
    { name: 'Roosevelt Island', seg: [519, 527], closed: true, route: [{ f: 'land@-162.2,-79.28' }], box: [-164, -160, -80.25, -78.75] },
    {
        name: 'islands of Sulzberger Bay', seg: [528, 531], closed: true,
        route: [{ f: ANT, from: [-146.17, -76.66], to: [-146.6, -76.34] }], box: [-150.17, -147.17, -76.75, -76.17],
    },
    { name: 'Alexander Island', seg: [532, 557], closed: true, route: [{ f: 'land@-69.794,-70.729' }], box: [-76.5, -68.33, -72.67, -68.83] },
    { name: 'Charcot Island', seg: [558, 565], closed: true, route: [{ f: 'land@-75.116,-69.953' }], box: [-76.17, -73.67, -70.58, -69.75] },
    { name: 'Anvers Island', seg: [566, 572], closed: true, route: [{ f: 'land@-63.639,-64.547' }], box: [-64.33, -62, -64.83, -64] },
    { name: 'Joinville Island', seg: [573, 576], closed: true, route: [{ f: 'land@-55.779,-63.284' }], box: [-56.5, -55, -63.5, -63] },
    {
        // Livingston and King George Islands with the small ones between, as one outline
        name: 'South Shetland Islands', seg: [577, 584], closed: true,
        route: [{ ps: [[-61, -62.58], [-60.33, -62.75], [-59.5, -62.5], [-58.5, -62.25], [-57.67, -62.08], [-58.25, -62], [-59.17, -62.17], [-60.17, -62.42], [-61, -62.58]] }],
        at: [[576, -61, -62.58], [577, -60.33, -62.75], [578, -59.5, -62.5], [579, -58.5, -62.25], [580, -57.67, -62.08], [581, -58.25, -62], [582, -59.17, -62.17], [583, -60.17, -62.42]],
    },
    {
        // The only values of the chunk off the 5-minute grid: -60.63 and -60.7.
        name: 'Coronation Island, South Orkney', seg: [585, 587], closed: true,
        route: [{ f: 'land@-45.529,-60.628' }],
        at: [[584, -46.33, -60.63], [585, -45, -60.7], [586, -45.75, -60.33]],
        box: [-46.33, -45, -60.7, -60.33], fit: false,
    },
];

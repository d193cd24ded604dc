// The mainland coast of the Americas, segments 588-2052 (chunks 1 to 3): one ring from the
// coast of Ecuador south round Cape Froward, north along the Atlantic, round Labrador, Hudson
// Bay, the Arctic coast and Alaska and south down the Pacific coast.
const AM = 'land@-60,-10';
export default [
    {
        name: 'the Americas', seg: [588, 2052], closed: true, fit: false,
        route: [
            { f: AM, from: [-80.08, 0], to: [-72.95, -41.5] },
            // Patagonia: the Chonos and the western islands joined to the mainland
            {
                close: 0.12, win: [-77, -70.5, -54.3, -41.3], from: [-72.95, -41.5], to: [-71.25, -53.88],
                omit: [[-73.9, -42.5], [-70.58, -53.76], [-72.78, -53.76], [-71.55, -54.13], [-74.07, -53.05]],
            },
            { f: AM, from: [-71.25, -53.88], to: [-48.3, -0.9] },
            // Marajo joined to the mainland; the Amazon mouth an inlet north of it
            { close: 0.08, win: [-52.5, -47.6, -2.2, 1.2], from: [-48.3, -0.9], to: [-50.0, 1.0], omit: [[-51.2, -49.3, -0.35, 0.8]] },
            { f: AM, from: [-50.0, 1.0], to: [-61.9, 44.98] },
            // Cape Breton Island joined to Nova Scotia
            { close: 0.05, win: [-62.6, -59.4, 44.6, 47.3], from: [-61.9, 44.98], to: [-61.9, 45.65] },
            { f: AM, from: [-61.9, 45.65], to: [-91.33, 70.17] },
            // Somerset Island joined to Boothia, King William Island to the mainland
            { close: 0.06, win: [-102.5, -88, 66.5, 74.6], from: [-91.33, 70.17], to: [-101, 67.8], omit: [[-99, 72.5], [-105, 70], [-90, 75.5]] },
            { f: AM, from: [-101, 67.8], to: [-162.3, 55.6] },
            // Unimak Island joined to the Alaska Peninsula
            { close: 0.05, win: [-166, -160.5, 53.7, 56.2], from: [-162.3, 55.6], to: [-162.0, 55.0] },
            { f: AM, from: [-162.0, 55.0], to: [-136.5, 58.25] },
            // the outer coasts of the Alexander Archipelago
            { close: 0.1, win: [-137.6, -130, 54.2, 59.2], from: [-136.5, 58.25], to: [-130.9, 54.8] },
            { f: AM, from: [-130.9, 54.8], to: [-80.08, 0] },
        ],
        rows: {
            678: [-73.5, -37.17, -73.67, -37.75], 679: [-73.67, -37.75, -73.42, -38.17], 680: [-73.42, -38.17, -73.42, -38.58],
            681: [-73.42, -38.58, -73.33, -39],
            1242: [-75.75, 36.08, -75.5, 35.75], 1243: [-75.5, 35.75, -75.75, 36.08],
            1286: [-70, 41.67, -70, 42], 1287: [-70, 42, -70, 41.75],
            1375: [-61.67, 50.08, -60.92, 50.17], 1376: [-60.92, 50.17, -60, 50.17],
            1377: [-60, 50.17, -59.5, 50.5], 1378: [-59.5, 50.5, -59.08, 50.83], 1379: [-59.08, 50.83, -58.67, 51.17],
            2052: [-80, 0.67, -80.08, 0],
        },
        at: [
            [759, -71.25, -53.83], [767, -68.33, -52.33], [910, -34.75, -7.5], [1079, -84.67, 15.83],
            [1517, -81.33, 69.2], [1549, -92.58, 74.17], [1550, -94.58, 74], // the long straight north coast of Somerset Island
             [1536, -91.33, 70.17], [1656, -167.83, 65.58], [1804, -124.33, 49.75],
            [1825, -123.17, 46.17], [1826, -123.92, 46.17],
        ],
        pins: [
            [689, -72.94, -41.47], // Puerto Montt
            [717, -75.45, -46.95], [723, -75.3, -47.9], // Golfo de Penas
            [780, -65.72, -47.1], [788, -65.55, -44.92], // Golfo San Jorge
            [800, -63.58, -42.6], // Peninsula Valdes
            [815, -62.27, -38.8], // Bahia Blanca
            [827, -56.7, -36.32], // Cabo San Antonio
            [833, -58.42, -34.08], // head of the Rio de la Plata
            [838, -56.17, -34.92], // Montevideo
            [877, -42.0, -22.98], // Cabo Frio
            [914, -35.5, -5.17], // north-eastern corner
            [944, -48.5, -1.45], // Belem
            [952, -49.9, -0.2], [955, -51.5, -0.5], [957, -50.9, 0.3], // the Amazon mouth
            [968, -52.33, 4.93], // Cayenne
            [981, -58.15, 6.8], // Georgetown
            [996, -61.85, 10.72], // Paria
            [1014, -70.0, 12.2], // Cabo San Roman
            [1019, -71.1, 11.0], [1028, -71.6, 11.0], // Lake Maracaibo
            [1033, -71.67, 12.45], // Punta Gallinas
            [1043, -75.53, 10.4], // Cartagena
            [1050, -76.9, 8.1], // Gulf of Uraba
            [1065, -83.03, 10.0], // Limon
            [1075, -83.15, 15.0], // Cabo Gracias a Dios
            [1154, -94.8, 29.3], // Galveston
            [1168, -89.2, 29.0], // Mississippi delta
            [1197, -82.6, 27.8], // Tampa Bay
            [1205, -81.1, 25.12], // Cape Sable
            [1245, -76.0, 36.93], [1254, -76.08, 39.5], [1262, -75.98, 37.12], // Chesapeake Bay
            [1266, -75.08, 38.8], [1268, -75.5, 39.45], [1270, -74.95, 38.93], // Delaware Bay
            [1290, -71.03, 42.35], // Boston
            [1322, -61.25, 45.5], [1330, -61.5, 45.67], // Cape Breton Island from the Strait of Canso
            [1344, -64.2, 48.75], // Gaspe
            [1356, -71.2, 46.8], // Quebec City
            [1407, -64.4, 60.4], // Cape Chidley
            [1432, -77.5, 62.57], // Cape Wolstenholme
            [1453, -79.7, 54.6], // Cape Jones
            [1462, -80.5, 51.3], // James Bay, south end
            [1470, -82.3, 55.2], // Cape Henrietta Maria
            [1490, -94.75, 59.0],
            [1507, -86.5, 66.5], // Repulse Bay
            [1528, -86.5, 68.3], // Committee Bay
            [1607, -128.0, 70.6], // Cape Bathurst
            [1621, -141.0, 69.65], // the 141st meridian
            [1634, -156.5, 71.38], // Point Barrow
            [1701, -164.9, 54.6], // Unimak
            [1725, -149.9, 61.2], // Cook Inlet
            [1741, -145.92, 60.5], // Prince William Sound, its eastern shore
            [1752, -136.6, 58.2], // Cape Spencer
            [1756, -134.67, 56.16], // Cape Ommaney
            [1779, -132.0, 54.7], // Cape Chacon
            [1799, -127.8, 51.17], // Cape Caution
            [1818, -124.72, 48.38], // Cape Flattery
            [1838, -124.4, 40.44], // Cape Mendocino
            [1847, -122.5, 37.8], [1852, -122.5, 37.75], // San Francisco Bay
            [1900, -109.9, 22.88], // Cabo San Lucas
            [1923, -114.8, 31.8], // head of the Gulf of California
            [1978, -94.8, 16.2], // Gulf of Tehuantepec
            [1995, -87.83, 13.17], [1999, -87.6, 12.92], // the mouth of the Gulf of Fonseca
            [2023, -80.0, 7.47], // Punta Mala
            [2028, -79.52, 8.97], // Panama City
        ],
    },
];

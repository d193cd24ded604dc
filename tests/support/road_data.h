#pragma once
// Data files of the road tests: six reference sites of four taxa at clearly different distances
// from each other and from the samples, and a fossil core whose first sample is empty while the
// others lie between the sites.

inline const char* RoadReferenceCsv = "Site,Pinus,Betula,Quercus,Poaceae\r\n"
                                      "S1,50,20,10,20\r\n"
                                      "S2,10,40,30,20\r\n"
                                      "S3,30,10,50,10\r\n"
                                      "S4,20,30,20,30\r\n"
                                      "S5,5,15,60,20\r\n"
                                      "S6,70,10,5,15\r\n";

inline const char* RoadFossilCsv = "Depth,Pinus,Betula,Quercus,Poaceae\r\n"
                                   "100,0,0,0,0\r\n"
                                   "110,45,22,13,20\r\n"
                                   "125,12,35,33,20\r\n"
                                   "130,28,14,45,13\r\n";

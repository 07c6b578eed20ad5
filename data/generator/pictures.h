// The picture sets of the showroom and the list of files they become.
#pragma once

#include "common.h"

namespace gen {

struct Paint {
    std::string code, name;
    Rgb base;
    char finish;
};
struct Vehicle {
    int number;
    std::string make, name, code, style;
    std::vector<const Paint*> paints;
};

// One line per picture for the packing step:
// PNG-file clip-name colours method home-x home-y
struct Manifest {
    std::string text;
    void add(const std::string& png, const std::string& clip, int colours,
             const std::string& method, int x, int y);
};

void make_vehicle_pictures(const Vehicle& v, const std::string& out, Manifest& m);
void make_shared_pictures(const std::string& out, Manifest& m);
void make_finale_pictures(const std::string& out, Manifest& m);
void make_planar_pictures(const std::string& out, Manifest& m);

// Brand word shown in pictures for a make code ("ARVO    " -> "Arvo").
std::string brand_word(const std::string& make);

}  // namespace gen

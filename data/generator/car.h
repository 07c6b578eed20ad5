// Side views of the vehicles, drawn in three layers: the scene (shadow),
// the body as a luminance layer (grey = shade, later mapped onto the 68
// body entries) and the details over it (glass, wheels, lights, trim).
#pragma once

#include "common.h"

namespace gen {

struct CarLayers {
    Canvas& scene;
    Canvas& body;
    Canvas& over;
};

// style: sedan, coupe, wagon, hatch, van, cargo, pickup, sports, spyder, suv
// Draws the vehicle with its rear at x0, its wheels on ground_y, `length`
// pixels long, facing right.
void draw_car(CarLayers& layers, const std::string& style, double x0, double ground_y,
              double length);
// The same vehicle painted in one colour directly (pictures without a
// paint band).
void draw_car_flat(Canvas& c, const std::string& style, double x0, double ground_y, double length,
                   const Rgb& paint);
bool known_style(const std::string& style);

}  // namespace gen

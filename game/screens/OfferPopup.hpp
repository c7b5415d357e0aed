#pragma once

// "so", the special offer, in canvas units (1080 x 1920, y down), on a dimmed backdrop
// that catches taps: the offered piece on its backdrop, its price in diamonds, the free
// claim (video) and the close control.
void RegisterOfferPopup();

#pragma once

// Registers the sales and purchase report screens with the main window by their class names.
void InstalarTelasRelatorios();

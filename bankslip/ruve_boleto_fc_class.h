#pragma once

#include "bankslip/ruve_boleto_types.h"

#include <QString>

class TRUVeBoleto;

// Base of the slip print component. The component and the print component link to each other; whichever goes
// first clears the other's link.
class TRUVeBoletoFCClass {
public:
    TRUVeBoletoFCClass() = default;
    virtual ~TRUVeBoletoFCClass();
    TRUVeBoletoFCClass(const TRUVeBoletoFCClass&) = delete;
    TRUVeBoletoFCClass& operator=(const TRUVeBoletoFCClass&) = delete;

    TRUVeBolLayOut LayOut = TRUVeBolLayOut::lPadrao;
    // Position of the one title to print, -1 for all.
    int IndiceImprimirIndividual = -1;
    QString NomeArquivo;

    TRUVeBoleto* RUVeBoleto() const { return m_boleto; }
    // Links both ways through the component.
    void SetRUVeBoleto(TRUVeBoleto* value);

private:
    friend class TRUVeBoleto;
    TRUVeBoleto* m_boleto = nullptr;
};

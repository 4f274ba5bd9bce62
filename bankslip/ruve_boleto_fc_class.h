#pragma once

#include "bankslip/ruve_boleto_types.h"

#include <QString>

class QIODevice;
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

    // The print engine's operations; one title alone when IndiceImprimirIndividual is 0 or more.
    virtual void Imprimir() = 0;
    virtual void Imprimir(QIODevice& AStream) = 0;
    virtual QString GerarPDF() = 0;
    virtual QString GerarPDF(int AIndex) = 0;
    virtual void GerarPDF(QIODevice& AStream) = 0;
    virtual void GerarPDF(int AIndex, QIODevice& AStream) = 0;
    virtual void GerarHTML() = 0;
    virtual void GerarJPG() = 0;

    // The PDF name of one title: NomeArquivo without its extension, "_", the digits of the document number,
    // ".pdf".
    QString NomeArquivoTitulo(int AIndex) const;

    TRUVeBoleto* RUVeBoleto() const { return m_boleto; }
    // Links both ways through the component.
    void SetRUVeBoleto(TRUVeBoleto* value);

private:
    friend class TRUVeBoleto;
    TRUVeBoleto* m_boleto = nullptr;
};

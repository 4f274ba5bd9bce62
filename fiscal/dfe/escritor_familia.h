#pragma once

// The writer of a document family on the frame's writer: the family's own options, the responsible
// technician's code, and the layout of the run with its "versao" text. `OpcoesDaFamilia` is the family's
// options, `VersaoInicial` the layout (as 400 for 4.00) before the first run sets it.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/xml_writer.h"

#include <QString>
#include <memory>

namespace talvex::dfe {

template <class OpcoesDaFamilia, int VersaoInicial> class EscritorDaFamilia : public TRUVeXmlWriter {
public:
    OpcoesDaFamilia& Opcoes() { return static_cast<OpcoesDaFamilia&>(TRUVeXmlWriter::Opcoes()); }
    std::unique_ptr<TRUVeXmlWriterOptions> CreateOptions() override {
        return std::make_unique<OpcoesDaFamilia>();
    }

    // The responsible technician's security code: only its hash with the access key is written, the code
    // itself goes nowhere.
    int IdCSRT = 0;
    QString CSRT;

    // Layout of the last run, as 400 for 4.00.
    int VersaoLayout() const { return FVersao; }

protected:
    // The "versao" attribute: the layout's own number, written with two decimals.
    QString versaoTexto() const { return versaoLayoutTexto(FVersao); }

    int FVersao = VersaoInicial;
};

} // namespace talvex::dfe

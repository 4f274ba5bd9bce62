#pragma once

// The DANFSe on the report engine: ten in-memory datasets filled from each invoice (the data contract a
// layout reads) and the program's own layout in code over them, to the preview, a printer, one PDF per
// note or a PDF stream. No layout file or text is ever loaded and no script runs: FastFile is kept from
// older configurations and selects nothing.

#include "fiscal/nfse/danfse_class.h"
#include "platform/base/eruve_exception.h"

#include <QString>
#include <map>
#include <memory>

namespace talvex::report {
class MemoryTable;
class Report;
} // namespace talvex::report

class ERUVeNFSeXDANFSeFR : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

class TRUVeNFSeXDANFSeFR : public TRUVeNFSeXDANFSeClass {
public:
    TRUVeNFSeXDANFSeFR();
    ~TRUVeNFSeXDANFSeFR() override;

    QString FastFile;
    int EspessuraBorda = 1;
    bool IncorporarFontesPdf = false;
    bool IncorporarBackgroundPdf = false;

    // The pages of the component's notes (all, or the one the single-print index names); null when none
    // could be laid out.
    talvex::report::Report* PreparedReport();
    TRUVeNFSeXDANFSeClass* DANFSeXClassOwner() { return this; }

    // The datasets by name: Identificacao, Prestador, Tomador, Intermediario, Transportadora, Servicos,
    // Parametros, ItensServico, CondicaoPagamento, CondicaoPagamentoParcelas.
    talvex::report::MemoryTable& Dados(const QString& ANome);
    // Fills the ten datasets from the invoice; printing changes no field of it.
    void PreencherDadosNFSe(const talvex::nfse::TNFSe& ANFSe);

    void ImprimirDANFSe(const talvex::nfse::TNFSe* ANFSe = nullptr) override;
    void ImprimirDANFSePDF(const talvex::nfse::TNFSe* ANFSe = nullptr) override;
    void ImprimirDANFSePDF(QIODevice& AStream, const talvex::nfse::TNFSe* ANFSe = nullptr) override;

private:
    bool PrepararRelatorio(const talvex::nfse::TNFSe* ANFSe);
    void acrescentarNota(const talvex::nfse::TNFSe& ANFSe, bool ALimpar);
    TRUVeNFSeX& componente() const;

    std::map<QString, std::unique_ptr<talvex::report::MemoryTable>> FDados;
    std::unique_ptr<talvex::report::Report> FResultado;
    bool FPreparado = false;
};

namespace talvex::nfse::danfse {
// The layout of one DANFSe over the filled datasets of the engine.
std::unique_ptr<talvex::report::Report> MontarDANFSe(TRUVeNFSeXDANFSeFR& AEngine);
// "0000.00000000123": zero-filled to fifteen, the first four, a dot and the other eleven.
QString NumeroAgrupado(const QString& ANumero);
} // namespace talvex::nfse::danfse

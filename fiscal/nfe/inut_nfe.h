#pragma once

// The voiding of a range of NF-e numbers: the request (inutNFe) written for signing and read back from a
// file, alone or inside the processed voiding (ProcInutNFe), and the authority's answer (retInutNFe).

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_messages.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TSignature;

class TRetInutNFe : public talvex::dfe::RespostaInutilizacao {
public:
    int nNFIni = 0, nNFFin = 0;

    // XmlRetorno is the answer alone or a processed voiding. False when XmlRetorno is empty, does not parse
    // or holds no infInut.
    bool LerXml();
    void Assign(const TRetInutNFe& AOutro);
};

// CNPJ may be a CPF in state 51 (Mato Grosso).
class TinutNFe final : public talvex::dfe::PedidoInutilizacaoDe<TRetInutNFe> {
public:
    TinutNFe();
    ~TinutNFe();

    int nNFIni = 0, nNFFin = 0;
    QString XML;

    TRetInutNFe& RetInutNFe() const { return *FRetInut; }

    // The request, without XML declaration; computes ID and reduces ano to two digits.
    QString GerarXML();
    QString ObterNomeArquivo() const;
    // False when the text does not parse or holds no voiding.
    bool LerXMLFromString(const QString& AXML) override;
};

namespace talvex::nfe {
// The Id of a voiding: "ID" + state, year, issuer (a Mato Grosso CPF with "000" in front), model, series and
// the two numbers, zero-padded.
QString idInutilizacao(int AcUF, int AAno, const QString& ACNPJ, int AModelo, int ASerie, int ANumIni,
                       int ANumFin);
} // namespace talvex::nfe

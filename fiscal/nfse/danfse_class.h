#pragma once

// The base of every DANFSe printout: the report base's printer, PDF and margin settings, the NFS-e print
// settings, the provider's and taker's defaults, the link to one NFS-e component and the PDF sub-folder
// rule. Each engine overrides the print operations it offers; here they raise their own names.

#include "fiscal/dfe/print_base.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_conversao.h"

#include <QString>

class QIODevice;
class TRUVeNFSeX;

namespace talvex::nfse {
class TNFSe;
}

class TPrestadorConfig {
public:
    QString RazaoSocial, NomeFantasia, InscricaoMunicipal, InscricaoEstadual, CNPJ, Endereco, Complemento,
        Municipio, UF, Fone, EMail, Logo, Numero, CEP, Bairro, CodigoMunicipio;
};

class TTomadorConfig {
public:
    QString InscricaoEstadual, InscricaoMunicipal, Fone, Endereco, Complemento, Email;
};

class TRUVeNFSeXDANFSeClass : public TRUVeDFeReport {
public:
    TRUVeNFSeXDANFSeClass();
    ~TRUVeNFSeXDANFSeClass() override;
    TRUVeNFSeXDANFSeClass(const TRUVeNFSeXDANFSeClass&) = delete;
    TRUVeNFSeXDANFSeClass& operator=(const TRUVeNFSeXDANFSeClass&) = delete;

    TPrestadorConfig& Prestador() { return FPrestador; }
    const TPrestadorConfig& Prestador() const { return FPrestador; }
    TTomadorConfig& Tomador() { return FTomador; }
    const TTomadorConfig& Tomador() const { return FTomador; }

    TRUVeNFSeX* RUVeNFSe() const { return FRUVeNFSe; }
    // Links both ways: the former component loses this printout, the new one takes it.
    void SetRUVeNFSe(TRUVeNFSeX* AValue);

    QString OutrasInformacaoesImp, Prefeitura, Atividade;
    bool Cancelada = false;
    bool ImprimeCanhoto = false;
    RUVeNFSeXConversao::TTipoDANFSE TipoDANFSE = RUVeNFSeXConversao::TTipoDANFSE::tpGeral;
    int TamanhoFonte = 6;
    bool FormatarNumeroDocumentoNFSe = true;
    RUVeNFSeXConversao::TnfseProvedor Provedor = RUVeNFSeXConversao::TnfseProvedor::proNenhum;
    RUVeNFSeXConversao::TnfseSimNao Producao = RUVeNFSeXConversao::TnfseSimNao::snSim;
    bool DataCompetenciaCompleta = false;
    QString LogoNFSe;

    // The invoice's non-empty taker fields replace the defaults; empty ones keep them.
    void SetDadosTomador(const talvex::nfse::TNFSe& ANFSe);
    void SetDadosTomador(int AIndex);

    QString SepararPathPDF(const QString& aPath) override;

    virtual void VisualizarDANFSe(const talvex::nfse::TNFSe* ANFSe = nullptr);
    virtual void ImprimirDANFSe(const talvex::nfse::TNFSe* ANFSe = nullptr);
    virtual void ImprimirDANFSePDF(const talvex::nfse::TNFSe* ANFSe = nullptr);
    virtual void ImprimirDANFSePDF(QIODevice& AStream, const talvex::nfse::TNFSe* ANFSe = nullptr);

    // Called by the component when it goes or takes another printout.
    void Desligar() { FRUVeNFSe = nullptr; }

    // 0 or less: every note of the component; n: the n-th note alone.
    int IndexImpressaoIndividual() const { return FIndexImpressaoIndividual; }
    void SetIndexImpressaoIndividual(int AValue) { FIndexImpressaoIndividual = AValue; }

private:
    TPrestadorConfig FPrestador;
    TTomadorConfig FTomador;
    TRUVeNFSeX* FRUVeNFSe = nullptr;
};

#pragma once

#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco_class.h"

// Banco Original (212) and Banco Industrial do Brasil (604): one design of mod-10 digit over agency, wallet
// and number, a free field of agency, wallet, operation and number, CNAB 400 records and the same return
// tables; each bank is its differences to the shared frame below.
class TRUVeBancoOriginalFamilia : public TRUVeBancoClass {
public:
    explicit TRUVeBancoOriginalFamilia(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    using TRUVeBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;

protected:
    // Original and Industrial's CNAB 400 return: tax id and operation checked, the kind of document by its
    // code.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

    // The wallet the digit, the printed number and the free field take.
    virtual QString CodigoCarteira(TRUVeTitulo* ATitulo);
    // Positions 27-46 of the header and 18-37 of the detail.
    virtual QString CodigoEmpresa() = 0;
    virtual QString NomeBancoHeader() = 0;
    virtual QString CodigoMulta(TRUVeTitulo* ATitulo);
    virtual qint64 ValorMulta(TRUVeTitulo* ATitulo) = 0;
    virtual QString EspecieRetorno99() const = 0;
    // Fields of the detail that differ between the banks, set after the shared ones.
    virtual void PreencherTransacao(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& w) = 0;
    // The assignor of the file checked against the configured one, or taken from it.
    virtual void ConferirCedenteRetorno(const talvex::bankslip::CnabRecordReader& AHeader,
                                        const talvex::bankslip::CnabRecordReader& APrimeiro) = 0;
    virtual bool SeuNumeroEmDocumento() const = 0;
    virtual bool LeIOF() const = 0;

    int DiasProtesto(TRUVeTitulo* ATitulo);
};

class TRUVeBancoOriginal : public TRUVeBancoOriginalFamilia {
public:
    explicit TRUVeBancoOriginal(TRUVeBanco* AOwner);
    QString MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

protected:
    QString CodigoEmpresa() override;
    QString NomeBancoHeader() override { return QStringLiteral("BANCO ORIGINAL"); }
    qint64 ValorMulta(TRUVeTitulo* ATitulo) override;
    QString EspecieRetorno99() const override { return QStringLiteral("Outros"); }
    void PreencherTransacao(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& w) override;
    // The records after the detail.
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;
    void ConferirCedenteRetorno(const talvex::bankslip::CnabRecordReader& AHeader,
                                const talvex::bankslip::CnabRecordReader& APrimeiro) override;
    bool SeuNumeroEmDocumento() const override { return true; }
    bool LeIOF() const override { return false; }
};

class TRUVeBancoIndustrialBrasil : public TRUVeBancoOriginalFamilia {
public:
    explicit TRUVeBancoIndustrialBrasil(TRUVeBanco* AOwner);
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;

protected:
    QString CodigoCarteira(TRUVeTitulo* ATitulo) override;
    QString CodigoEmpresa() override;
    QString NomeBancoHeader() override { return Nome(); }
    QString CodigoMulta(TRUVeTitulo* ATitulo) override;
    qint64 ValorMulta(TRUVeTitulo* ATitulo) override;
    QString EspecieRetorno99() const override { return QStringLiteral("OUT"); }
    void PreencherTransacao(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& w) override;
    // The records after the detail.
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;
    void ConferirCedenteRetorno(const talvex::bankslip::CnabRecordReader& AHeader,
                                const talvex::bankslip::CnabRecordReader& APrimeiro) override;
    bool SeuNumeroEmDocumento() const override { return false; }
    bool LeIOF() const override { return true; }
};

namespace talvex::bankslip::original {
// The return's occurrences of both banks, which the family's constructor hands the frame.
const TabelaOcorrenciasRetorno& tabelaOcorrencias();
} // namespace talvex::bankslip::original

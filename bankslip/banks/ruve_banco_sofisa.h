#pragma once

#include "bankslip/ruve_banco_class.h"

// Banco Sofisa, under its own code 637 and collected through Santander (033): one CNAB 400 remittance and
// return format; the two differ in check digit, barcode, printed number and a few record fields.
class TRUVeBancoSofisaFamilia : public TRUVeBancoClass {
public:
    explicit TRUVeBancoSofisaFamilia(TRUVeBanco* AOwner);

    const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno() override;
    using TRUVeBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;
    const talvex::bankslip::TabelaOcorrenciasRemessa* OcorrenciasRemessa() override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    const talvex::bankslip::CnabRecordLayout& DetalheRemessa400(TRUVeTitulo* ATitulo,
                                                                const Tabelas400& ATabelas) override;
    void CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // The message record.
    void RegistrosSeguintes400(TRUVeTitulo* RUVeTitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // Sofisa's CNAB 400 return: branch and tax id checked, the correspondent's number.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;

public:
    // The wallet as the bank prints and sends it: short codes become the bank's three-digit wallets.
    virtual QString CarteiraSofisa(TRUVeTitulo* ATitulo) const = 0;

protected:
    // true under the bank's own code, false through Santander.
    virtual bool Propria() const = 0;
    // Position 108 of the detail.
    virtual QString CodigoCarteira(TRUVeTitulo* ATitulo) = 0;
    virtual QString Especie(const QString& AEspecie) const = 0;
    // The title's two instructions as the record carries them; the title keeps its own.
    virtual std::pair<QString, QString> Instrucoes(TRUVeTitulo* ATitulo, bool AProtesto);
};

class TRUVeBancoSofisaSantander : public TRUVeBancoSofisaFamilia {
public:
    explicit TRUVeBancoSofisaSantander(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;
    QString CarteiraSofisa(TRUVeTitulo* ATitulo) const override;

protected:
    bool Propria() const override { return false; }
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString CodigoCarteira(TRUVeTitulo* ATitulo) override;
    QString Especie(const QString& AEspecie) const override;
    std::pair<QString, QString> Instrucoes(TRUVeTitulo* ATitulo, bool AProtesto) override;
};

class TRUVeBancoSofisa : public TRUVeBancoSofisaFamilia {
public:
    explicit TRUVeBancoSofisa(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString CarteiraSofisa(TRUVeTitulo* ATitulo) const override;

protected:
    bool Propria() const override { return true; }
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString DefineNossoNumeroRetorno(const QString& ALinha) override;
    QString CodigoCarteira(TRUVeTitulo* ATitulo) override;
    QString Especie(const QString& AEspecie) const override;
};

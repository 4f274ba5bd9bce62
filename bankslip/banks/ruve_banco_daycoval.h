#pragma once

#include "bankslip/ruve_banco_class.h"

// Banco Daycoval, bank 707: a ten-digit title number with a modulus-10 digit, a free field of agency, wallet,
// operation and number, CNAB 400 remittances with message and invoice records under the bank's own file
// name, and a return reader whose title number sits where the file's layout version puts it. It writes no
// CNAB 240.
class TRUVeBancoDaycoval : public TRUVeBancoClass {
public:
    explicit TRUVeBancoDaycoval(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    using TRUVeBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    // A title with what the record has no place for, or a kind not of two characters, is refused.
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // The message record, when the title has lines, then its invoices.
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;
    QString CalcularNomeArquivoRemessa() override;

protected:
    // The CNAB 400 return under the bank's own number and name: the company code checked, the title's
    // number where the file's layout version puts it.
    void IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    QString MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    int DefineTamanhoNossoNumeroRetorno() override;

private:
    // The title number's place in the details of the return being read.
    const talvex::bankslip::CnabRecordLayout* m_retornoNossoNumero = nullptr;
};

#pragma once

#include "bankslip/banks/ruve_banco_itau.h"

// Banco Sofisa (637) collecting through Itaú (341): Itaú's barcode, digit and return reader; its own CNAB 400
// header, a 444-character detail for wallet 109 with an NF-e key, a message record and its own code tables.
class TRUVeBancoSofisaItau : public TRUVeBancoItau {
public:
    explicit TRUVeBancoSofisaItau(TRUVeBanco* AOwner);

    const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno() override;
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    const talvex::bankslip::CnabRecordLayout& DetalheRemessa400(TRUVeTitulo* ATitulo,
                                                                const Tabelas400& ATabelas) override;
    void CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // The message record.
    void RegistrosSeguintes400(TRUVeTitulo* RUVeTitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;
    bool ValidarDadosRetorno(const QString& AAgencia, const QString& AContaCedente,
                             const QString& ACNPJCPF = QString(), bool AValidaCodCedente = false) override;

    // Motive texts keyed by the bank's two-character codes.
    QString CodMotivoRejeicaoToDescricaoSofisa(TRUVeTipoOcorrencia TipoOcorrencia, const QString& CodMotivo);

protected:
    // A CNAB 400 return carries the bank's own number, and its first detail the assignor code, checked
    // before Itaú's header is read.
    void IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    void EncerrarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    void LerHeaderRetorno400(const QStringList& ARetorno) override;

private:
    // While a Sofisa return is read its header carries the assignor code, not Itaú's agency and account.
    bool m_lendoRetorno = false;
};

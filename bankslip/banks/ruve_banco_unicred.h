#pragma once

#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco_class.h"

#include <cmath>

// Unicred RS, bank 091: the nosso número digit over the wallet's last two digits and the number (remainder 1
// gives "0"), a free field of agency, account and number, CNAB 240 segments P, Q and (with a fine) R, its
// CNAB 400 detail, and its code tables; headers, trailers and the return readers are the generic ones.
class TRUVeBancoUnicredRS : public TRUVeBancoClass {
public:
    explicit TRUVeBancoUnicredRS(TRUVeBanco* AOwner);

    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // CNAB 400: the generic header and trailer, its detail's branch, account, wallet and number, the
    // instructions record after it in capitals.
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;
    // CNAB 240: the generic headers and trailers, segments P and Q, and R with a fine.
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& p, Registro240& q, Registro240* r) override;

protected:
    QString MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString DefineCodigoMoraJuros(TRUVeTitulo* ATitulo) override;
    QString DefineCodigoDesconto(TRUVeTitulo* ATitulo) override;
    QString DefineCodigoMulta(TRUVeTitulo* ATitulo) override;
    int DefineTamanhoContaRetorno() override;
    QString DefineCodigoCedenteHeader240() override;

    // The wallet's last two digits, as the digit and the printed number take it ("1" is "01", "123" "23").
    static QString carteiraDoisDigitos(TRUVeTitulo* t);
    // Segment R's fine: the amount in cents or the rate with two decimals, by the fine code.
    qint64 valorMulta(TRUVeTitulo* t);
    // The fine's amount in cents of a rate on the value (the value times the rate), rounded.
    virtual qint64 multaSobreValor(double ACentavos) { return std::llround(ACentavos); }
};

// Unicred SC, issued through Bradesco (237): Unicred RS with an 11-digit number, its own free field, kinds of
// document and CNAB 400 detail. Its layout is CNAB 400: the inherited CNAB 240 segment P cannot hold number
// and digit.
class TRUVeBancoUnicredSC : public TRUVeBancoUnicredRS {
public:
    explicit TRUVeBancoUnicredSC(TRUVeBanco* AOwner);
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    // The bank's two-digit code; a kind it does not list and not of two characters is refused.
    QString DefineEspecieDoc(TRUVeTitulo* ATitulo) override;
};

// Unicred do Brasil (Unicred ES), bank 136: Unicred RS with the digit over the number alone, its own CNAB 240
// headers, segment P changes (negative record, pledge, Santa Catarina's document number), CNAB 400 header
// name rule and detail, and its own code tables.
class TRUVeBancoUnicredES : public TRUVeBancoUnicredRS {
public:
    explicit TRUVeBancoUnicredES(TRUVeBanco* AOwner);

    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) override;
    // The instruction origin the motive field carries, whatever the occurrence.
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) override;
    // CNAB 400: the short name in the header of lot version 944, its own detail and no instructions record.
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo*, int, std::vector<talvex::bankslip::CnabRecordWriter>&) override {
    }
    // CNAB 240: its own headers and segment P over Unicred RS's segments.
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& p, Registro240& q, Registro240* r) override;
    // The settlement channel's text; empty for a code the bank does not list.
    static QString CodigoLiquidacaoDescricao(int ACodigo);
    // The text of a complement code of a return ("00", a number or a letter code); empty for one not known.
    static QString CodComplementoMovimento(const QString& ACodigo);

protected:
    // The 19-digit number of segment T, the details' 17-digit numbers; ten digits again afterwards, also
    // when the file is refused.
    void IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    void EncerrarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    // The CNAB 400 return: the account of the first detail and the company code checked.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    QString MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) override;
    QString DefineCodigoNegativacao(TRUVeTitulo* ATitulo) override;
    // The amount of a rate on the value is cut, not rounded, to the cent.
    qint64 multaSobreValor(double ACentavos) override { return qint64(std::floor(ACentavos + 1e-7)); }
    QString DefinerCnpjCPFRetorno240(const QString& ALinha) override;
    // The CNAB 240 return: segment T's document number as both numbers and its movement complement in
    // place of the five motives (read after the rest of the segment), segment U's settlement channel.
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    void LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU) override;
    void DefineRejeicaoComplementoRetorno(const QString&, TRUVeTitulo*) override {}
    // "S" or "N" for a pledged title under layout 085 of bank 136, a blank otherwise.
    QString DefineCaucionada(TRUVeTitulo* ATitulo);
    QString DefineCodigoMulta400(TRUVeTitulo* ATitulo);
    QString DefineCodigoMoraJuros400(TRUVeTitulo* ATitulo);
    QString DefineCodigoDesconto400(TRUVeTitulo* ATitulo);
};

namespace talvex::bankslip::unicred {

const CnabRecordLayout& segmentoP240();
const CnabRecordLayout& segmentoQ240();
const CnabRecordLayout& segmentoR240();
const CnabRecordLayout& detalhe400();
const CnabRecordLayout& mensagem400();
const CnabRecordLayout& detalheSC400();
const CnabRecordLayout& headerArquivoES240();
const CnabRecordLayout& headerLoteES240();
const CnabRecordLayout& segmentoPES240();
const CnabRecordLayout& detalheES400();
const CnabRecordLayout& retornoHeaderES400();
const CnabRecordLayout& retornoDetalheES400();
const CnabRecordLayout& retornoSegmentoTES240();
const CnabRecordLayout& retornoSegmentoUES240();

} // namespace talvex::bankslip::unicred

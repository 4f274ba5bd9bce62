// Banco BS2: identity, number digit, barcode, printed fields, the CNAB 400 remittance and its file name, the
// return reader and the code tables.
#include "bankslip/banks/ruve_banco_bs2.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_bs2_registros.h"
#include "bankslip/banks/ruve_bancos_bs2_vortx_tabelas.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

// The bank number 218 is written again in the constructor and as the constant of the remittance
// header, and the three must stay equal.
TALVEX_BANCO(cobBS2, TRUVeBancoBS2, 218);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBS2, 0, "02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 23 24 25 26 27 28 29 30 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 51 52 53 54 55 56 57 59 60 61 62 63 64 65 69 71 72 73 74 75 76 77 78 79 80 82 83 85 86 87 88 89 90 91 92 93 99");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Held as UTF-8 bytes, which is why the constructor decodes it with fromUtf8. The same text serves
// both the CNAB 240 remittance and the CNAB 240 return.
const char bs2Sem240[] = "Não permitido para o layout deste banco.";

// The guarantor's kind; "9", the layout's other code, for one that is neither a person nor a company.
QString bs2TipoAvalista(const TRUVeSacadoAvalista& a) {
    // The tax id decides whether there is a guarantor: when it is empty the code is "0", whatever
    // Pessoa holds.
    if (a.CNPJCPF.isEmpty())
        return QStringLiteral("0");
    return codigoPessoa(pessoasUmDoisNove, a.Pessoa);
}

// The reader knows seven codes, of which 02, 03 and 06 are given back with their texts; any other reads as
// no occurrence. A partial settlement gives 07 and its text back.
const TabelaOcorrenciasRetorno& bs2Ocorrencias() {
    // The first three rows of the shared basic table are taken by position, so that table needs at
    // least three rows, and reordering it would change which codes this bank gives back with a
    // text.
    static const TabelaOcorrenciasRetorno t = {
        .linhas = {ocorrenciasBasicas().begin(), ocorrenciasBasicas().begin() + 3},
        .tipoFora = O::toTipoOcorrenciaNenhum,
        .codigoFora = nullptr,
        .descricaoFora = nullptr,
        .lidos = {{9, O::toRetornoBaixaManualConfirmada, "09-Baixa Manual Confirmada"},
                  {10, O::toRetornoBaixaAutomatica, "10-Baixa Automática"},
                  {99, O::toRetornoInstrucaoRejeitada, "99-Instrução Rejeitada"}},
        .devolvidos = {{7, O::toRetornoLiquidadoParcialmente, "07-Liquidação Parcial"}},
        .comuns = bs2vortx::ocorrencias(),
        .descricaoDoCodigo = true,
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The constructor mostly fills settings of the base class. The tables are stored as pointers, so
// they must outlive the bank object; that is why those declared here are static, and a plain local
// table would leave a dangling pointer.
TRUVeBancoBS2::TRUVeBancoBS2(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpOcorrenciasRetorno = &bs2Ocorrencias();
    fpMotivosRejeicao = &bs2vortx::motivos();
    fpOcorrenciasRemessa = &bs2vortx::remessa();
    static const TabelaEspecies especies{
        .linhas = {{"DM", "0"}, {"DS", "6"}}, .fora = "9", .maiusculas = true};
    fpEspecies400 = &especies;
    fpRecusaRemessa240 = fpRecusaRetorno240 = QString::fromUtf8(bs2Sem240);
    // The same layout is used by LerDetalheRetorno400 for its checks, so the two must keep naming
    // one table.
    fpRetornoDetalhe400 = &bs2::retornoDetalhe();
    Identificar({.numero = 218, .digito = 6, .nome = "Banco Bs2"});
    Identificar({.tamanhoNossoNumero = 11, .tamanhoAgencia = 4, .tamanhoConta = 8});
    Identificar({.tamanhoCarteira = 2, .versaoArquivo = 1});
    fpCodigosMoraAceitos = QStringLiteral("012");
    static const Tabelas400 tabelas400{&bs2::header(), &bs2::detalhe(), nullptr};
    fpTabelas400 = &tabelas400;
    fpLocalPagamento = QStringLiteral("Pagável em qualquer banco, mesmo após vencimento");
    fpCampoCodigoCedente = CampoCodigoCedente::AgenciaCodigo;
}

QString TRUVeBancoBS2::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Weights 2 to 9 from the right; remainders 0 and 1 read "1" up to version 5 of the layout, "0" after.
    const int resto = somaPonderada(fitLeft(RUVeTitulo->NossoNumero(), 11), 2, 9) % 11;
    // Remainders 2 to 10 give the digits 9 to 1, always one character; 0 and 1 would give 11 and
    // 10 and need the fixed answer below. For 00000000123 the sum is 3*2 + 2*3 + 1*4 = 16, the
    // remainder 5 and the digit 6. For 00000000014 the sum is 4*2 + 1*3 = 11, the remainder 0, and
    // the layout version decides.
    if (resto > 1)
        return QString::number(11 - resto);
    return fpLayoutVersaoArquivo < 6 ? QStringLiteral("1") : QStringLiteral("0");
}

QString TRUVeBancoBS2::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    // The number in eleven positions, of which the slip prints the last ten.
    static const CnabRecordLayout partes(
        "BS2 nosso número", 11, {{"primeira", 1, 1, CnabKind::Alpha}, {"impresso", 2, 10, CnabKind::Alpha}});
    // The digit is computed over all eleven positions although the first is not printed:
    // 00000000123 becomes 0000000123 followed by 6. The result has 10 + 1 = 11 characters, the
    // width of nossoNumero in the remittance detail.
    return CnabRecordReader(partes, fitLeft(RUVeTitulo->NossoNumero(), 11)).text("impresso") +
           CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoBS2::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    // The parts add up to the 25 positions of a barcode's free field: 3 for "001", 10 for the
    // beneficiary's code, 11 for the printed number with its digit and 1 for the final "8".
    return QStringLiteral("001") + fitLeft(boleto()->Cedente()->CodigoCedente, 10) +
           MontarCampoNossoNumero(RUVeTitulo) + QLatin1Char('8');
}

QString TRUVeBancoBS2::CalcularNomeArquivoRemessa() {
    // The day comes from the slip component's own Now(), not from a direct call to the system
    // clock. The last two arguments are the first counter and its number of digits, so a day's
    // first name ends in _00.rem and the next in _01.rem.
    return NomeArquivoRemessaDoDia(QStringLiteral("BS2_REM_") +
                                       boleto()->Now().date().toString(QStringLiteral("ddMMyyyy")) +
                                       QLatin1Char('_'),
                                   QStringLiteral(".rem"), 0, 2);
}

void TRUVeBancoBS2::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The tax id field is Alpha and 14 wide, so the dots and dashes of a formatted id would take
    // up positions if they were not removed. The version written here is the one
    // CompletarDetalhe400 chooses its fields by, so header and details agree.
    w.set("inscricao", onlyDigits(c->CNPJCPF()))
        .set("densidade", fpDensidadeGravacao)
        .setCount("versao", fpLayoutVersaoArquivo);
}

void TRUVeBancoBS2::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = t->Sacado();
    const bool versao1 = fpLayoutVersaoArquivo <= 1;
    const bool desconto = t->ValorDesconto > Currency(0);

    // PercentualMulta holds an amount when MultaValorFixo is set and a percentage otherwise; it
    // goes to the matching field and the other gets zero. A value of 2 is thus either an amount of
    // 2.00 or 2 per cent. Any occurrence other than a write-off request is sent as "01". A
    // discount date left on a title without a discount is not sent.
    w.set("tipoInscricaoAvalista", bs2TipoAvalista(s.SacadoAvalista))
        .set("inscricaoAvalista", s.SacadoAvalista.CNPJCPF)
        .set("seuNumero", t->SeuNumero)
        .set("nossoNumero", MontarCampoNossoNumero(t))
        .set("tipoMulta", t->MultaValorFixo ? "1" : "2")
        .setAmount("valorMulta", t->MultaValorFixo ? (long double)t->PercentualMulta : 0.0L)
        .setAmount("percentualMulta", t->MultaValorFixo ? 0.0L : (long double)t->PercentualMulta)
        .set("carteira", t->Carteira().trimmed())
        .set("ocorrencia", t->OcorrenciaOriginal.Tipo == O::toRemessaBaixar ? "09" : "01")
        .set("emissao", versao1                                              ? "0"
                        : c->ResponEmissao == TRUVeResponEmissao::tbCliEmite ? "N"
                                                                             : "M")
        .setDate("dataDesconto", desconto ? t->DataDesconto : QDate());

    if (versao1) {
        // In version 1 the 13 positions named abatimento carry no rebate: they hold the payment
        // limit date in eight digits plus five zeros, or only zeros when there is no valid date.
        const QString limite = t->DataLimitePagto.isValid()
                                   ? t->DataLimitePagto.toString(QStringLiteral("ddMMyyyy"))
                                   : QStringLiteral("00000000");
        // The percentage is sent in hundredths, so 2.5 becomes 250. Rounding matters: 1.15 * 100
        // falls just below 115 in binary floating point, and cutting it off would send 114.
        w.set("multaVersao1", fitLeft(QString::number(qRound64(t->PercentualMulta * 100)), 11))
            .set("abatimento", limite + QStringLiteral("00000"));
    } else {
        // From version 2 the same positions hold the rebate in cents, 12.34 as 1234, and
        // multaVersao1 is not set. The field is Alpha, so the alignment is done here.
        w.set("abatimento", fitLeft(QString::number(currencyToCents(t->ValorAbatimento)), 13));
    }
    // The payer's kind takes two-digit codes, unlike the guarantor's single digit. The postal code
    // is reduced to digits because its field is Alpha and has room for eight characters.
    w.set("tipoInscricaoSacado", codigoPessoa({"01", "02", "99", "99"}, s.Pessoa))
        .set("logradouro", s.Logradouro)
        .set("cep", onlyDigits(s.CEP))
        .set("nomeSacado2", s.NomeSacado);
}

void TRUVeBancoBS2::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                          std::vector<CnabRecordWriter>& ARegistros) {
    // The wallet is trimmed as in CompletarDetalhe400, so both see the same value; for any wallet
    // but 41 nothing is added.
    if (t->Carteira().trimmed() != QLatin1String("41"))
        return;
    const TRUVeSacado& s = t->Sacado();
    CnabRecordWriter e(bs2::complemento());
    // Only the key of the first invoice is sent, since the record has room for one; an empty list
    // gives an empty key. The sequence number is the one the caller passes in.
    e.set("email", s.Email)
        .set("chaveNFe", t->ListaDadosNFe().Count() > 0 ? t->ListaDadosNFe()[0]->ChaveNFe : QString())
        .setCount("sequencial", ASequencial);
    ARegistros.push_back(e);
}

void TRUVeBancoBS2::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header = HeaderDoRetorno(bs2::retornoHeader(), ARetorno);
    // A file of another beneficiary is refused before anything changes.
    const QString inscricao = onlyDigits(header.text("inscricao"));
    // The tax id is all that ties this file to the configured beneficiary, because the other two
    // arguments of ValidarDadosRetorno are passed empty. A blank one is therefore refused, unless
    // the beneficiary is to be taken from the file.
    if (inscricao.isEmpty() && !comp->LeCedenteRetorno)
        throw ERUVeBoleto(
            QStringLiteral("Arquivo de retorno %1: o CNPJ/CPF do beneficiário (posições 27 a 40) "
                           "está em branco.\r\nNada do arquivo foi lido nem lançado.")
                .arg(comp->NomeArqRetorno));
    ValidarDadosRetorno(QString(), QString(), inscricao);
    const QDate dataArquivo = header.date("dataArquivo");

    // An invalid file date leaves the previous DataArquivo in place.
    if (dataArquivo.isValid())
        comp->DataArquivo = dataArquivo;
    if (comp->LeCedenteRetorno) {
        tomarInscricaoDoRetorno(cedente, inscricao);
        cedente->Nome = header.trimmed("nomeEmpresa");
    }
}

void TRUVeBancoBS2::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordLayout& detalhe = bs2::retornoDetalhe();
    // Both checks come before the first assignment, so a record they refuse by throwing leaves the
    // title as it was.
    conferirCampos(r, detalhe,
                   {"ocorrencia", "dataOcorrencia", "vencimento", "dataCredito", "valor", "valorRecebido"});
    conferirNossoNumero400(r, detalhe, comp->NomeArqRetorno);
    // The return brings one ten-position field for both numbers, so they end up equal.
    t->SeuNumero = r.trimmed("seuNumero");
    t->NumeroDocumento = r.trimmed("seuNumero");
    t->SetNossoNumero(r.trimmed("nossoNumero"));
    t->SetCarteira(r.text("carteira"));
    TomarOcorrenciaDoRetorno(t, r);
    const QString especie = r.text("especie");
    t->EspecieDoc = especie == QLatin1String("0")   ? QStringLiteral("DM")
                    : especie == QLatin1String("1") ? QStringLiteral("DS")
                                                    : QStringLiteral("OUT");
    t->SetValorDocumento(r.currency("valor"));
    t->ValorRecebido = r.currency("valorRecebido");
    t->DataOcorrencia = r.date("dataOcorrencia");
    // A due date or credit date missing from the record keeps what the title already had, while
    // DataOcorrencia above is replaced even by an invalid date.
    if (r.date("vencimento").isValid())
        t->SetVencimento(r.date("vencimento"));
    if (r.date("dataCredito").isValid())
        t->DataCredito = r.date("dataCredito");
}

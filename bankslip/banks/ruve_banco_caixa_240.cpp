// Caixa: CNAB 240 headers, segments P, Q, R and S, trailers and the movement codes.
#include "bankslip/banks/ruve_banco_caixa.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

namespace talvex::bankslip {
namespace {

using K = CnabKind;
using T = TRUVeTipoOcorrencia;

const CnabRecordLayout& caixaHeaderArquivo() {
    static const CnabRecordLayout layout("Caixa header de arquivo 240", cnab240::headerArquivo(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10400000"},
                                             {"zeros1", 33, 20, K::Zeros},
                                             {"beneficiario", 59, 7, K::Alpha},
                                             {"zeros2", 66, 7, K::Zeros},
                                             {"nomeBanco", 103, 30, K::Alpha},
                                             {"densidade", 167, 5, K::Zeros},
                                         });
    return layout;
}

const CnabRecordLayout& caixaHeaderLote() {
    static const CnabRecordLayout layout("Caixa header de lote 240", cnab240::headerLote(),
                                         {
                                             {"inicio", 1, 13, K::Constant, 0, "10400011R0100"},
                                             {"beneficiario", 34, 7, K::Alpha},
                                             {"zeros1", 41, 13, K::Zeros},
                                             {"beneficiario6", 60, 6, K::Alpha},
                                             {"zeros2", 66, 8, K::Zeros},
                                         });
    return layout;
}

const CnabRecordLayout& caixaSegmentoP() {
    static const CnabRecordLayout layout("Caixa segmento P", cnab240::segmentoP(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10400013"},
                                             {"movimento", 16, 2, K::Alpha},
                                             {"beneficiario", 24, 7, K::Alpha},
                                             {"zeros1", 31, 10, K::Zeros},
                                             {"modalidade", 41, 2, K::Alpha},
                                             {"nossoNumero", 43, 15, K::Numeric},
                                             {"cadastro", 58, 3, K::Constant, 0, "112"},
                                             {"distribuicao", 61, 2, K::Alpha},
                                             {"numeroDocumento", 63, 11, K::Alpha},
                                             {"brancos2", 74, 4, K::Blanks},
                                             {"zeros2", 101, 6, K::Zeros},
                                             {"especie", 107, 2, K::Alpha},
                                             {"codigoMora", 118, 1, K::Alpha},
                                             {"codigoProtesto", 221, 1, K::Alpha},
                                             {"codigoBaixa", 224, 1, K::Alpha},
                                             {"diasBaixa", 225, 3, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& caixaSegmentoQ() {
    static const CnabRecordLayout layout("Caixa segmento Q", cnab240::segmentoQ(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10400013"},
                                             {"movimento", 16, 2, K::Alpha},
                                             {"tipoInscricaoAvalista", 154, 1, K::Alpha},
                                             {"bancoCorrespondente", 210, 3, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& caixaSegmentoR() {
    static const CnabRecordLayout layout("Caixa segmento R", cnab240::segmentoR(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10400013"},
                                             {"movimento", 16, 2, K::Alpha},
                                             {"mensagens", 100, 80, K::Alpha},
                                             {"email", 180, 50, K::Alpha},
                                             {"brancos3", 230, 11, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& caixaSegmentoS() {
    static const CnabRecordLayout layout("Caixa segmento S", cnab240::segmentoS(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10400013"},
                                             {"movimento", 16, 2, K::Alpha},
                                             {"tipoImpressao", 18, 1, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& caixaTrailerLote() {
    static const CnabRecordLayout layout("Caixa trailer de lote 240", cnab240::trailerLote(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10400015"},
                                             {"brancos2", 93, 148, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& caixaTrailerArquivo() {
    static const CnabRecordLayout layout("Caixa trailer de arquivo 240", cnab240::trailerArquivo(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10499999"},
                                             {"quantidadeContas", 30, 6, K::Blanks},
                                         });
    return layout;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeTipoOcorrencia TRUVeCaixaEconomica::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    // 48 is read back, never written.
    return CodOcorrencia == 48 ? T::toRemessaAlterarValorMinimo
                               : TRUVeBancoClass::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

QString TRUVeCaixaEconomica::MontarMensagensSegmentoR(TRUVeTitulo* ATitulo) {
    const QStringList& m = ATitulo->Mensagem;
    if (m.isEmpty())
        return QString(80, QLatin1Char(' '));
    return m.value(0).leftJustified(40, QLatin1Char(' '), true) +
           m.value(1).leftJustified(40, QLatin1Char(' '), true);
}

QString TRUVeCaixaEconomica::MontarMensagensSegmentoS(TRUVeTitulo* ATitulo) {
    const QStringList& m = ATitulo->Mensagem;
    QString texto;
    if (m.size() > 2)
        for (int i = 2; i < std::min<qsizetype>(m.size(), 7); ++i)
            texto += m.at(i).leftJustified(40, QLatin1Char(' '), true);
    return texto.leftJustified(200, QLatin1Char(' '), true);
}

const TRUVeBancoClass::Tabelas240* TRUVeCaixaEconomica::LayoutsRemessa240() const {
    static const Tabelas240 t{&caixaHeaderArquivo(), &caixaHeaderLote(), &caixaSegmentoP(),
                              &caixaSegmentoQ(),     &caixaSegmentoR(),  &caixaTrailerLote(),
                              &caixaTrailerArquivo()};
    return &t;
}

void TRUVeCaixaEconomica::CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) {
    const QString codigo = CodigoCedenteFormatado(boleto()->Cedente());
    AArquivo.set("beneficiario", codigo.leftJustified(7, QLatin1Char('0')))
        .set("nomeBanco", "CAIXA ECONOMICA FEDERAL")
        .set("reservadoEmpresa", boleto()->Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO");
    ALote.set("beneficiario", codigo.leftJustified(7, QLatin1Char('0')))
        .set("beneficiario6", codigo.size() == 6 ? codigo : QStringLiteral("000000"));
}

void TRUVeCaixaEconomica::CompletarSegmentos240(TRUVeTitulo* RUVeTitulo, Registro240& p, Registro240& q,
                                                Registro240* r) {
    TRUVeTitulo* t = RUVeTitulo;
    const TRUVeCedente* c = boleto()->Cedente();
    // Checked first: a refused wallet leaves the counters as they were.
    const QString modalidade = ModalidadeCarteira(t);
    // The number without the modality, which has a field of its own.
    const QString nosso =
        t->NossoNumero().trimmed().isEmpty() ? QString() : fitLeft(onlyDigits(t->NossoNumero()), 15);
    const QString codigo = CodigoCedenteFormatado(c).leftJustified(7, QLatin1Char('0'));

    const QString distribuicao = CodigoEmissao240({"20", "11", "41", "50", ""});
    const bool mora = t->ValorMoraJuros > 0;
    const QString codigoMora = mora && t->CodigoMora().isEmpty() ? QStringLiteral("1")
                               : t->CodigoMora().isEmpty()       ? QStringLiteral("3")
                                                                 : t->CodigoMora().left(1);
    const bool protesto = t->DataProtesto().isValid() && t->DiasDeProtesto() >= 1;
    const bool baixa = t->DataBaixa.isValid() && t->DataBaixa > t->Vencimento();
    const bool protestoDepois = t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento();

    p.set("beneficiario", codigo)
        .set("modalidade", modalidade)
        .set("nossoNumero", nosso)
        .set("distribuicao", distribuicao)
        .set("codigoMora", codigoMora)
        .set("usoEmpresa", t->SeuNumero.isEmpty() ? t->NumeroDocumento : t->SeuNumero)
        .set("codigoProtesto", protesto ? "1" : "3")
        .set("codigoBaixa", protestoDepois && !baixa ? "2" : "1");

    const TRUVeSacado& s = t->Sacado();
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    q.set("tipoInscricaoAvalista",
          a.NomeAvalista.isEmpty() ? "0" : (a.Pessoa == TRUVePessoa::pJuridica ? "2" : "1"))
        .set("bancoCorrespondente", LayoutVersaoArquivo() == 50 ? "   " : "000");

    const bool multa = t->PercentualMulta > 0;
    r->set("codigoMulta", !multa ? "0" : (t->MultaValorFixo ? "1" : "2"))
        .set("mensagens", MontarMensagensSegmentoR(t))
        .set("email", s.Email);
}

void TRUVeCaixaEconomica::SegmentosSeguintes240(TRUVeTitulo* t, const QString& AMovimento, int ASequencial,
                                                std::vector<Registro240>& ASegmentos) {
    if (t->Mensagem.isEmpty())
        return;
    CnabRecordWriter seg =
        SegmentoS240(caixaSegmentoS(), AMovimento, ASequencial, MontarMensagensSegmentoS(t));
    seg.set("tipoImpressao", t->Verso ? "2" : "3");
    ASegmentos.push_back(seg);
}

/*
 * Writes the Tinus declaration and cancellation, and turns the city's answers into stored notes.
 * The writer takes the family's XML and appends its own entries to it. On the way back, the issue
 * and RPS query handlers run inside LerRetorno, read the national infNFSe group, look for the
 * matching note in the component's list and hand the returned XML to AtribuirXmlNFSe before the
 * file is saved. Anything that can't be tied to a readable note is reported as X202 or X203
 * instead of being stored.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_tinus203.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/mensagem_envio.h"
#include "fiscal/nfse/providers/abrasf/retorno_nota_nacional.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The city's own entry of the declaration, after IncentivoFiscal.
inline constexpr talvex::dfe::Campo kRegApTribSN{
    "#8",
    "regApTribSN",
    TRUVeTipoCampo::tcStr,
    1,
    1,
    1,
    1,
    "Regime de apuração dos tributos federais e municipal pelo Simples Nacional"};

} // namespace

// The family builds the whole document first, because the extra group is appended to its finished
// root; when that fails, the root is not touched. The group is written only for an incidence city
// code above zero, so a note without one goes out in the plain family form.
bool TNFSeW_Tinus203::GerarXml() {
    if (!TNFSeW_ABRASFv2::GerarXml())
        return false;
    if (NFSe->infNFSe.IBSCBS.cLocalidadeIncid > 0)
        Document().Root()->AppendChild(GerarIBSCBSNFSe());
    return true;
}

// The family's declaration with its own entries switched off, then the city's regime and IBS/CBS group.
TNFSeW_Tinus203::No TNFSeW_Tinus203::GerarInfDeclaracaoPrestacaoServico() {
    No inf = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    inf->AppendChild(AddNode(kRegApTribSN, 1, RegimeApuracaoSNToStr(NFSe->RegimeApuracaoSN)));
    if (NFSe->IBSCBS.Informado())
        inf->AppendChild(GerarIBSCBS(NFSe->IBSCBS));
    return inf;
}

namespace providers {

using namespace abrasf2;

namespace {

// Keeps just the digits of the Id attribute, so an Id such as "NFS3512" gives "3512". Both answer
// handlers use it as the verification code.
QString digitosDoId(const TRUVeXmlNode* inf) {
    return talvex::text::onlyDigits(talvex::dfe::atributo(inf, "Id"));
}

// The note's situation: digits, or the answer is refused naming it (a letter never reads as status zero);
// a note that carries none keeps status zero.
int situacaoTinus(No inf) {
    const auto& c = campos::retorno::notaNacional::infNFSe::cStat;
    const QString s = texto(inf, c);
    return s.isEmpty() ? 0 : int(talvex::dfe::inteiroDe(s, c.tagTexto()));
}

} // namespace

void TRUVeNFSeProviderTinus203::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    namespace nn = campos::retorno::notaNacional;
    // An issue answer is read in two stages: receipt date and protocol for each mode, then the
    // notes for the modes that return them at once.
    LerRetorno(R, [&](No raiz) {
        R.Data = data(raiz, recibo::DataRecebimento, FpFormatoDataRecebimento);
        R.Protocolo = texto(raiz, recibo::Protocolo);
        // The other sending modes bring a receipt and no notes, so a missing ListaNfse is not an
        // error for them.
        if (R.ModoEnvio != TmodoEnvio::meLoteSincrono && R.ModoEnvio != TmodoEnvio::meUnitario)
            return;
        const No lista = filho(raiz, nota::ListaNfse);
        if (!lista) {
            AdicionarErro(R, QStringLiteral("X202"),
                          QStringLiteral("Lista de NFSe não encontrada! (ListaNfse)"));
            return;
        }
        // Messages inside the list are collected before the notes are looked for, so the city's
        // own reasons are kept even when the list holds no CompNfse.
        LerMensagensRetorno(lista, R);
        const TRUVeXmlNodeArray comps = lista->Childrens().FindAllAnyNs(QString::fromLatin1(nota::CompNfse));
        if (comps.empty()) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        int i = 0;
        for (const TRUVeXmlNode* c : comps) {
            // Counted before any check can skip the item, so the number in an error is the item's
            // place in the answer, starting at 1.
            ++i;
            // An item that cannot be read is named; the others are read all the same.
            const No inf = filho(filho(c, nota::Nfse), nn::infNFSe::nome);
            if (!inf) {
                AdicionarErro(R, QStringLiteral("X203"),
                              QStringLiteral("A NFS-e %1 da resposta (CompNfse) não traz Nfse/infNFSe e não "
                                             "foi gravada.")
                                  .arg(i));
                continue;
            }
            // Both stay empty when the note carries no DPS; the lookup below then goes by the
            // NFS-e number instead of the RPS number.
            QString rps, serie;
            if (const No dps = filho(inf, nn::DPS)) {
                const No infDps = filho(dps, nn::infDPS::nome);
                if (!infDps) {
                    AdicionarErro(R, QStringLiteral("X203"),
                                  QStringLiteral("A NFS-e %1 da resposta traz a DPS sem infDPS e não foi "
                                                 "gravada.")
                                      .arg(i));
                    continue;
                }
                rps = texto(infDps, nn::infDPS::nDPS);
                serie = texto(infDps, nn::infDPS::serie);
            }
            const QString chave = digitosDoId(inf);
            // These response fields are overwritten on each round, so after several notes they
            // describe the last one read; the summaries keep one entry per note.
            R.CodigoVerificacao = chave;
            R.NumeroNota = texto(inf, nn::infNFSe::nNFSe);
            R.Data = data(inf, nn::infNFSe::dhProc, FpFormatoDataEmissao);
            R.Status = situacaoTinus(inf);
            TNotasFiscais& notas = Owner().NotasFiscais();
            TNotaFiscal* nota = rps.isEmpty() ? notas.FindByNFSe(R.NumeroNota) : notas.FindByRps(rps);
            TNFSeResumoCollectionItem* item = R.Resumos().Add();
            item->NumeroNota = R.NumeroNota;
            item->CodigoVerificacao = item->ChaveDFe = chave;
            item->NumeroRps = rps;
            item->SerieRps = serie;
            item->XmlRetorno = QString::fromUtf8(c->InnerXml());
            // The national NFS-e itself: its CompNfse stands in the ABRASF namespace, which the national
            // reader does not take for the note's.
            nota = AtribuirXmlNFSe(nota, filho(c, nota::Nfse));
            GravarArquivoNFSe(*nota);
            item->NomeArq = nota->NomeArq;
        }
    });
}

// Handles the answer for a single note. Cancellation and substitution data are read from the
// CompNfse group before infNFSe is checked, so they are kept even if the note itself is then
// refused.
void TRUVeNFSeProviderTinus203::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    namespace nn = campos::retorno::notaNacional;
    LerRetorno(R, [&](No raiz) {
        const No grupo = filho(raiz, nota::ListaNfse, nota::CompNfse);
        const No nfse = filho(grupo, nota::Nfse);
        if (!grupo || !nfse) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        LerConfirmacaoCancelamento(grupo, R);
        LerSubstituicaoRetorno(grupo, R);
        const No inf = filho(nfse, nn::infNFSe::nome);
        if (!inf) {
            AdicionarErro(R, QStringLiteral("X203"),
                          QStringLiteral("A NFS-e da resposta não traz o grupo infNFSe; nada foi gravado."));
            return;
        }
        R.NumeroNota = texto(inf, nn::infNFSe::nNFSe);
        R.CodigoVerificacao = digitosDoId(inf);
        R.Data = data(inf, nn::infNFSe::dhProc, FpFormatoDataEmissao);
        R.Status = situacaoTinus(inf);
        TNotasFiscais& notas = Owner().NotasFiscais();
        // The NFS-e number is tried first; the declaration is opened only when no loaded note has
        // that number yet, as when the RPS was sent but its answer never arrived.
        TNotaFiscal* nota = notas.FindByNFSe(R.NumeroNota);
        if (!nota) {
            // The declaration may come in the national form or the ABRASF one, so each level is
            // searched under both names.
            No declaracao = filho(inf, nn::DPS, nota::DeclaracaoPrestacaoServico);
            if (!declaracao)
                declaracao = filho(inf, nota::Rps::nome);
            const No info = filho(declaracao, nn::infDPS::nome, nota::InfDeclaracaoPrestacaoServico);
            // Without its RPS the note could land on any other: named, nothing stored.
            if (!info) {
                AdicionarErro(
                    R, QStringLiteral("X203"),
                    QStringLiteral("A NFS-e %1 da resposta não está entre as notas do componente e não "
                                   "traz a sua DPS (infDPS); nada foi gravado.")
                        .arg(R.NumeroNota));
                return;
            }
            QString rps = texto(info, nn::infDPS::nDPS);
            // The national number wins. Without it the ABRASF Rps group gives the number, and its
            // status replaces the one read from cStat.
            if (rps.isEmpty())
                if (const No r = filho(info, nota::Rps::nome)) {
                    R.Status = inteiro(r, nota::Rps::Status);
                    rps = texto(filho(r, nota::IdentificacaoRps::nome), nota::IdentificacaoRps::Numero);
                }
            if (!rps.isEmpty())
                nota = notas.FindByRps(rps);
        }
        nota = AtribuirXmlNFSe(nota, nfse);
        GravarArquivoNFSe(*nota);
    });
}

// The cancellation code goes out twice, once as the ABRASF code and once as ADNCodMotivo. The
// three added elements follow the code, and their values are escaped here because they are joined
// into the message as plain text.
void TRUVeNFSeProviderTinus203::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                         TNFSeParamsResponse& P) {
    const TInfCancelamento& i = R.InfCancelamento();
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    const QString& t = P.Prefixo2;
    const QString emitente = abrasf::ParteEscrita(e.CNPJ, e.InscMun, t);
    R.ArquivoEnvio = abrasf::PedidoCancelamentoEscrito(
        P, {.identificacao = abrasf::IdentificacaoNfseEscrita(P, i.NumeroNFSe, emitente, i.CodMunicipio),
            .codigo = i.CodCancelamento,
            .atributos = P.IdAttr + P.NameSpace2,
            .prefixoPedido = t,
            .depoisDoCodigo = el(t, QStringLiteral("ADNChave"), EscaparTextoXml(i.ChaveNFSe)) +
                              el(t, QStringLiteral("ADNCodMotivo"), EscaparTextoXml(i.CodCancelamento)) +
                              el(t, QStringLiteral("ADNMotivo"), EscaparTextoXml(i.MotCancelamento))});
}

} // namespace providers

} // namespace talvex::nfse

// The event and voiding datasets, and the NF-e that goes with an event printout.

#include "fiscal/nfe/print/danfe_dados.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/print/campos_impressao.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/inut_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/print/danfe_dados_formatos.h"
#include "fiscal/nfe/print/danfe_nfe.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_util.h"

using namespace talvex::nfe::danfe;
using namespace RUVeEventoNFe;
using talvex::dfe::onlyDigits;

// Redefining the table also drops the previous event's record, so CarregaDadosEventos calls this
// before it appends its own.
void TRUVeNFeFRClass::definirEventos(Tabela& t) {
    // The three texts are memos: no size.
    definirTabela(t, talvex::dfe::impressao::camposDoEvento<talvex::dfe::impressao::CampoDeTabela>(
                         {{"xJust", Texto, 0}, {"xCondUso", Texto, 0}, {"xCorrecao", Texto, 0}}));
}

// The names must match the FieldByName calls in CarregaDadosInutilizacao, which redefines the
// table through this on each load.
void TRUVeNFeFRClass::definirInutilizacao(Tabela& t) {
    definirTabela(t, {{"ID", Texto, 44},
                      {"CNPJ", Texto, 20},
                      {"nProt", Texto, 20},
                      {"Modelo", Inteiro},
                      {"Serie", Inteiro},
                      {"Ano", Inteiro},
                      {"nNFIni", Inteiro},
                      {"nNFFin", Inteiro},
                      {"xJust", Texto, 50},
                      {"versao", Texto, 20},
                      {"TpAmb", Texto, 32},
                      {"verAplic", Texto, 20},
                      {"cStat", Inteiro},
                      {"xMotivo", Texto, 50},
                      {"cUF", Texto, 2},
                      {"dhRecbto", DataHora}});
}

namespace {

// "CNPJ: " or, for a shorter document, "CPF: ", and how the party may use the document.
QString ator(const TDetEvento& det) {
    // Just the first authorised party is printed; an empty list leaves the document empty.
    const QString doc = det.autXML.Count() > 0 ? det.autXML[0]->CNPJCPF : QString();
    // Length alone decides: 11 digits give "CPF: ", 14 give "CNPJ: ". An empty document also takes
    // "CNPJ: ", with nothing after it.
    QString r =
        (!doc.isEmpty() && doc.size() < 14 ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) + doc;
    // An informed value other than taPermite prints as 0; taNaoInformar leaves the whole suffix
    // out.
    if (det.tpAutorizacao != TAutorizacao::taNaoInformar)
        r += QStringLiteral(" - Tipo Autorização: ") +
             (det.tpAutorizacao == TAutorizacao::taPermite ? QStringLiteral("1") : QStringLiteral("0"));
    return r;
}

} // namespace

void TRUVeNFeFRClass::CarregaDadosEventos(const TEventoNFe& AEvento) {
    // Defined before the position check, so a position that raises leaves the dataset empty rather
    // than showing the previous event.
    definirEventos(FEventos);
    const int posicao = FOwner->IndexImpressaoEventosIndividual();
    // Position 0 raises too. PrepararEvento turns it into 1 beforehand; a direct caller must set
    // the position itself.
    if (posicao < 1 || posicao > AEvento.Evento.Count())
        throw ERUVeException(QStringLiteral("Evento %1 fora da lista de %2 evento(s) a imprimir")
                                 .arg(posicao)
                                 .arg(AEvento.Evento.Count()));
    const TInfEventoCollectionItem& item = *AEvento.Evento[posicao - 1];
    const TInfEvento& inf = item.InfEvento;
    const TRetInfEvento& ret = item.RetInfEvento;
    const QString chave = inf.chNFe;

    Tabela& t = FEventos;
    t.Append();
    t.FieldByName("DescricaoTipoEvento").SetAsString(TInfEvento::DescricaoTipoEvento(inf.tpEvento));
    // The offsets count from zero in a bare 44-digit key: model at 20, series at 22, number at 25.
    // Series and number stay text, so "001" keeps its zeros.
    t.FieldByName("Modelo").SetAsString(chave.mid(20, 2));
    t.FieldByName("Serie").SetAsString(chave.mid(22, 3));
    t.FieldByName("Numero").SetAsString(chave.mid(25, 9));
    // The key holds year then month from offset 2: "2405" becomes "05/24".
    t.FieldByName("MesAno").SetAsString(chave.mid(4, 2) + u'/' + chave.mid(2, 2));
    t.FieldByName("Barras").SetAsString(chave);
    t.FieldByName("ChaveAcesso").SetAsString(RUVeDFeUtil::FormatarChaveAcesso(chave));
    t.FieldByName("cOrgao").SetAsInteger(inf.cOrgao());
    t.FieldByName("tpAmb").SetAsString(DescricaoAmbiente(inf.tpAmb == TRUVeTipoAmbiente::taHomologacao));
    t.FieldByName("dhEvento").SetAsDateTime(inf.dhEvento);
    t.FieldByName("TipoEvento").SetAsString(inf.TipoEvento());
    t.FieldByName("DescEvento").SetAsString(inf.DescEvento());
    t.FieldByName("nSeqEvento").SetAsInteger(inf.nSeqEvento);
    t.FieldByName("versaoEvento").SetAsString(inf.versaoEvento);
    // From here on the values come from the registration answer, not from the event sent.
    t.FieldByName("cStat").SetAsInteger(ret.cStat);
    t.FieldByName("xMotivo").SetAsString(ret.xMotivo);
    t.FieldByName("nProt").SetAsString(ret.nProt);
    t.FieldByName("dhRegEvento").SetAsDateTime(ret.dhRegEvento);

    const TDetEvento& det = inf.detEvento;
    const QString quebra = FOwner->CaractereQuebraDeLinha();
    if (inf.tpEvento == TRUVeTipoEvento::teCCe || inf.tpEvento == TRUVeTipoEvento::teAtorInteressadoNFe) {
        QString condicoes = det.xCondUso();
        // Starts a new line after "com:". It runs before the owner's break mark is handled below,
        // so it sees the text as the event gives it.
        condicoes.replace(QStringLiteral("com: I"), QStringLiteral("com:\r I"));
        // QString::replace with an empty search text would insert the replacement around every
        // character, hence the test. The mark itself stays here and gains a carriage return; in
        // xCorrecao below it is replaced.
        if (!quebra.isEmpty())
            condicoes.replace(quebra, quebra + u'\r');
        t.FieldByName("xCondUso").SetAsString(condicoes);
        QString correcao = det.xCorrecao;
        if (!quebra.isEmpty())
            correcao.replace(quebra, QStringLiteral("\r"));
        t.FieldByName("xCorrecao").SetAsString(correcao);
        // This event fills all three memos: the party's line goes to xJust beside the conditions
        // and the correction.
        if (inf.tpEvento == TRUVeTipoEvento::teAtorInteressadoNFe)
            t.FieldByName("xJust").SetAsString(ator(det));
    } else if (inf.tpEvento == TRUVeTipoEvento::teInsucessoEntregaNFe) {
        // A failed delivery keeps its reason in xJustMotivo, yet the layouts read it from the same
        // xJust field.
        t.FieldByName("xJust").SetAsString(det.xJustMotivo);
    } else {
        t.FieldByName("xJust").SetAsString(det.xJust);
    }
    t.First();
}

void TRUVeNFeFRClass::CarregaDadosInutilizacao(const TRetInutNFe& AInutilizacao) {
    // A voiding has no document: no earlier printout's document may lend it its warnings.
    SetNFe(nullptr);
    FPossuiNFe = false;
    // With no document held this skips the warnings and protocol fields, so Mensagem0 carries just
    // MarcaDaguaMSG.
    CarregaParametros();

    definirInutilizacao(FInutilizacao);
    const TRetInutNFe& r = AInutilizacao;
    Tabela& t = FInutilizacao;
    t.Append();
    t.FieldByName("ID").SetAsString(onlyDigits(r.Id));
    // Padded to 14, so an empty CNPJ prints as punctuated zeros rather than as a blank.
    t.FieldByName("CNPJ").SetAsString(FormatarSomenteCNPJ(r.CNPJ));
    t.FieldByName("nProt").SetAsString(r.nProt);
    t.FieldByName("Modelo").SetAsInteger(r.Modelo);
    t.FieldByName("Serie").SetAsInteger(r.Serie);
    t.FieldByName("Ano").SetAsInteger(r.ano);
    t.FieldByName("nNFIni").SetAsInteger(r.nNFIni);
    t.FieldByName("nNFFin").SetAsInteger(r.nNFFin);
    t.FieldByName("xJust").SetAsString(r.xJust);
    t.FieldByName("versao").SetAsString(r.versao);
    t.FieldByName("TpAmb").SetAsString(DescricaoAmbiente(r.tpAmb == TRUVeTipoAmbiente::taHomologacao));
    t.FieldByName("verAplic").SetAsString(r.verAplic);
    t.FieldByName("cStat").SetAsInteger(r.cStat);
    t.FieldByName("xMotivo").SetAsString(r.xMotivo);
    t.FieldByName("cUF").SetAsString(RUVeDFeConversao::CodigoParaUF(r.cUF));
    t.FieldByName("dhRecbto").SetAsDateTime(r.dhRecbto);
    t.First();
}

// The document comes from ANFe, else from a key search in the linked component, else there is
// none. The event is loaded last in each case, so a bad position raises only after the document
// datasets and Parametros have been set.
void TRUVeNFeFRClass::PrepararEvento(const TEventoNFe& AEvento, const TNFe* ANFe) {
    SetNFe(nullptr);
    FPossuiNFe = false;
    // Zero means no choice was made and becomes the first event. The change stays in the owner
    // after this printout.
    if (FOwner->IndexImpressaoEventosIndividual() == 0)
        FOwner->SetIndexImpressaoEventosIndividual(1);
    const int posicao = FOwner->IndexImpressaoEventosIndividual();

    if (ANFe) {
        // A document given by the caller is taken without comparing its key to the event's, and
        // IndexImpressaoIndividual is left as it was.
        SetNFe(ANFe);
    } else if (posicao >= 1 && posicao <= AEvento.Evento.Count()) {
        // The event's Id is its six-digit type code, the 44-digit key and the sequence.
        const TInfEvento& inf = AEvento.Evento[posicao - 1]->InfEvento;
        // With 6 + 44 + 2 digits, mid(6, 44) skips the type code and stops before the sequence.
        // Fewer than 50 digits yield a short key, which sends the code to chNFe.
        QString chave = onlyDigits(inf.id).mid(6, 44);
        // An event not yet written has no Id; its key field says the same.
        if (chave.size() < 44)
            chave = onlyDigits(inf.chNFe);
        TRUVeNFe* c = componente();
        // An empty key would equal the empty ID of a document not yet numbered and pick the wrong
        // one.
        if (c && !chave.isEmpty()) {
            const TNotasFiscais& notas = c->NotasFiscais();
            for (int i = 0; i < notas.Count(); ++i) {
                const TNFe& nfe = notas[i]->NFe();
                // Comparing digits only ignores a letter prefix in the document's ID. The first
                // match wins.
                if (onlyDigits(nfe.infNFe.ID).compare(chave, Qt::CaseInsensitive) == 0) {
                    SetNFe(&nfe);
                    // The owner's index is one-based, the list zero-based.
                    FOwner->SetIndexImpressaoIndividual(i + 1);
                    break;
                }
            }
        }
    }

    if (FNFe) {
        FPossuiNFe = true;
        CarregaDadosNFe();
    } else {
        // Nothing of an earlier printout's document may show on this event.
        esvaziarDadosNFe();
        CarregaParametros();
    }
    CarregaDadosEventos(AEvento);
}

// The DACTE datasets: the order of their filling, and the event and voiding datasets.

#include "fiscal/cte/print/dacte_dados.h"

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/evento_cte.h"
#include "fiscal/cte/mensagens_cte.h"
#include "fiscal/cte/print/dacte_dados_interno.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/print/campos_impressao.h"
#include "fiscal/dfe/print_base.h"
#include "platform/xml/xml_util.h"

#include <algorithm>
#include <iterator>

using talvex::dfe::onlyDigits;
namespace dc = talvex::cte::dacte;

namespace {

// One constant for both uses: EsvaziarConjuntos spares the dataset by this name and
// PreencherDadosInutilizacao fills it by the same name.
const QString kInutilizacao = QStringLiteral("Inutilizacao");

} // namespace

TRUVeCTeDACTEDados::TRUVeCTeDACTEDados(const TRUVeCTeDACTEClass& AOwner)
    : ConjuntosDoImpresso(catalogo()), FOwner(AOwner) {}

QStringList TRUVeCTeDACTEDados::NomesConjuntos() {
    return nomes(catalogo());
}

QString TRUVeCTeDACTEDados::NomeInterno(const QString& ANomeModelo) {
    const auto* d = definicao(catalogo(), ANomeModelo);
    return d ? QString::fromLatin1(d->interno) : QString();
}

void TRUVeCTeDACTEDados::EsvaziarConjuntos() {
    // The voiding record has its own filling method and does not depend on a document, so emptying
    // the document's data leaves it in place. Eventos is emptied with the rest.
    esvaziarMenos(kInutilizacao);
    FCTe = nullptr;
}

void TRUVeCTeDACTEDados::PreencherDadosDACTE(const RUVeCTe::TCTe& ACTe) {
    EsvaziarConjuntos();
    // Set after the emptying, which nulls it. Only the address is kept, not a copy of the
    // document.
    FCTe = &ACTe;
    preencherIdentificacao(ACTe);
    preencherTomador(ACTe);
    preencherPartes(ACTe);
    preencherNotasFiscais(ACTe);
    preencherParametros(ACTe);
    preencherCalculoImposto(ACTe);
    preencherVolumes(ACTe);
    preencherComponentes(ACTe);
    preencherInformacoesAdicionais(ACTe);
    preencherSeguro(ACTe);
    // The road block is the only one whose modal is tested here; the air, multimodal and waterway
    // methods are called for every document, and the catalogue gives them no record when the modal
    // is another.
    if (ACTe.ide->modal == TModal::mdRodoviario)
        preencherRodoviario(ACTe);
    preencherAereo(ACTe);
    preencherMultiModal(ACTe);
    preencherAquaviario(ACTe);
    preencherDocAnterior(ACTe);
    preencherAnuladoComple(ACTe);
    preencherPerigososENovos(ACTe);
    preencherServicoETributos(ACTe);
    preencherPercurso(ACTe);
}

// --- Events

namespace {

// The events the printout shows.
bool tipoImpresso(TRUVeTipoEvento t) {
    using E = TRUVeTipoEvento;
    // This list and the switch in PreencherDadosEvento go together. A type added here without a
    // case of its own falls into the default branch and gets only the common fields and nProtCE; a
    // type missing here never reaches the switch.
    static constexpr E kImpressos[] = {E::teCCe,
                                       E::teCancelamento,
                                       E::tePrestDesacordo,
                                       E::teCancPrestDesacordo,
                                       E::teComprEntrega,
                                       E::teCancComprEntrega,
                                       E::teInclusaoCondutor,
                                       E::teInsucessoEntregaCTe,
                                       E::teCancInsucessoEntregaCTe};
    return std::find(std::begin(kImpressos), std::end(kImpressos), t) != std::end(kImpressos);
}

} // namespace

void TRUVeCTeDACTEDados::PreencherDadosEvento(const RUVeEventoCTe::TEventoCTe& AEvento) {
    using E = TRUVeTipoEvento;
    Tabela& t = (*this)[QStringLiteral("Eventos")];
    // Emptied first, so filling again replaces the earlier events instead of adding to them.
    t.EmptyDataSet();
    // Each branch below sets the flag only when it creates a record, so the last event that
    // produced one decides it. Skipped types and a correction letter without corrections leave it
    // alone.
    FHomologacao = false;
    for (int i = 0; i < AEvento.Evento.Count(); ++i) {
        const auto& item = *AEvento.Evento[i];
        const RUVeEventoCTe::TInfEvento& e = item.InfEvento;
        const RUVeEventoCTe::TDetEvento& d = e.detEvento;
        const RUVeEventoCTe::TRetInfEvento& r = item.RetInfEvento;
        if (!tipoImpresso(e.tpEvento))
            continue;
        const QString k = e.chCTe;
        const bool homologacao = e.tpAmb == TRUVeTipoAmbiente::taHomologacao;
        // Starts a record with the fields common to all events and returns a setter for the fields
        // of the type. It must be called once for each record wanted, before any set.
        auto registro = [&]() {
            talvex::dfe::impressao::registroDoEvento(t, e, r, k, RUVeDFeUtil::FormatarChaveAcesso(k));
            return dc::setter(t);
        };
        switch (e.tpEvento) {
        case E::teCCe:
            // A letter with three corrections gives three records, each repeating xJust and
            // xCondUso beside its own group, field and value. A letter with none gives no record.
            for (int c = 0; c < d.infCorrecao.Count(); ++c) {
                auto set = registro();
                const auto& correcao = *d.infCorrecao[c];
                set("xJust", d.xJust);
                set("xCondUso", d.xCondUso());
                set("grupoAlterado", correcao.grupoAlterado);
                set("campoAlterado", correcao.campoAlterado);
                set("valorAlterado", correcao.valorAlterado);
                set("nroItemAlterado", correcao.nroItemAlterado);
                FHomologacao = homologacao;
            }
            break;
        case E::teCancelamento: {
            auto set = registro();
            set("xJust",
                QStringLiteral("Protocolo do CTe Cancelado:") + d.nProt + QStringLiteral("\r\n") + d.xJust);
            // A cancellation has no conditions of use; the detail read back from a file carries the
            // correction letter's, which must not print under a cancellation.
            set("xCondUso", QString());
            FHomologacao = homologacao;
            break;
        }
        case E::tePrestDesacordo:
        case E::teCancPrestDesacordo: {
            // The remark of a disagreement, xOBS, goes into the xJust field, so the layouts find
            // it where they find a cancellation's justification.
            auto set = registro();
            set("xJust", d.xOBS);
            set("xCondUso", QString());
            FHomologacao = homologacao;
            break;
        }
        case E::teComprEntrega: {
            auto set = registro();
            set("dhEntrega", d.dhEntrega);
            set("nDoc", d.nDoc);
            set("xNome", d.xNome);
            set("latitude", d.latitude);
            set("longitude", d.longitude);
            FHomologacao = homologacao;
            break;
        }
        default: {
            // Cancelled proof, driver inclusion and delivery failure and its cancellation.
            auto set = registro();
            set("nProtCE", d.nProtCE);
            FHomologacao = homologacao;
            break;
        }
        }
    }
    // Filling leaves the table on its last record; TipoEvento and HomologacaoDoRegistro look at
    // the current one, so the printout has to start from the first.
    t.First();
}

void TRUVeCTeDACTEDados::CarregarEvento(const RUVeEventoCTe::TEventoCTe& AEvento, const RUVeCTe::TCTe* ACTe) {
    // Without a document no block may show what an earlier printout left.
    if (ACTe)
        PreencherDadosDACTE(*ACTe);
    else
        EsvaziarConjuntos();
    // Must come last: both branches above empty Eventos along with the document's datasets, and
    // events loaded earlier would be lost.
    PreencherDadosEvento(AEvento);
}

TRUVeTipoEvento TRUVeCTeDACTEDados::TipoEvento(const Tabela& AEventos) {
    // Tested before the field is read, since an empty table has no current record.
    if (AEventos.Eof())
        return TRUVeTipoEvento::teNaoMapeado;
    bool ok = false;
    const TRUVeTipoEvento t =
        RUVeCTeConversao::StrToTpEventoCTe(ok, AEventos.FieldValue(QStringLiteral("TipoEvento")).toString());
    // A text the conversion does not recognise gives the same result as an empty table, so callers
    // have one value to check for "no known event".
    return ok ? t : TRUVeTipoEvento::teNaoMapeado;
}

bool TRUVeCTeDACTEDados::HomologacaoDoRegistro(const Tabela& AEventos) {
    // The field holds the description of the environment, not its code, so it is compared with the
    // text DescricaoAmbiente gives for homologation. Whatever fills tpAmb must use the same
    // wording.
    return !AEventos.Eof() && AEventos.FieldValue(QStringLiteral("tpAmb")).toString() ==
                                  talvex::dfe::print::DescricaoAmbiente(true);
}

// --- Voiding

void TRUVeCTeDACTEDados::PreencherDadosInutilizacao(const RUVeCTe::TRetInutCTe& A) {
    // Defining the dataset anew drops the previous record, so repeated calls still leave exactly
    // one. The reference below is taken only after this.
    redefinir(kInutilizacao);
    Tabela& t = (*this)[kInutilizacao];
    // The record is added whatever the status. For an answer other than 102 read into a fresh
    // object, nCTIni and nCTFin arrive here as 0.
    t.Append();
    // Writes into the record just appended. The CNPJ keeps its letters and is padded to 14
    // characters before formatting, so a value that lost leading characters still gets the CNPJ
    // mask and not the CPF one; the ID is reduced to its digits.
    auto set = [&](const char* campo, const QVariant& v) { t.FieldByName(QLatin1String(campo)).SetValue(v); };
    set("ID", onlyDigits(A.Id));
    set("CNPJ", dc::FormatarCNPJouCPF(talvex::dfe::padLeft(talvex::dfe::onlyLettersAndDigits(A.CNPJ), 14)));
    set("nProt", A.nProt);
    set("Modelo", A.Modelo);
    set("Serie", A.Serie);
    set("Ano", A.ano);
    set("nCTIni", A.nCTIni);
    set("nCTFin", A.nCTFin);
    set("xJust", A.xJust);
    set("versao", A.versao);
    set("TpAmb", talvex::dfe::print::DescricaoAmbiente(A.tpAmb == TRUVeTipoAmbiente::taHomologacao));
    set("verAplic", A.verAplic);
    set("cStat", A.cStat);
    set("xMotivo", A.xMotivo);
    set("cUF", RUVeDFeConversao::CodigoParaUF(A.cUF));
    set("dhRecbto", A.dhRecbto);
}

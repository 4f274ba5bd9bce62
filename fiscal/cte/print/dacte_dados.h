#pragma once

// The data the DACTE, the CT-e event printout and the voiding printout draw from: thirty named in-memory
// datasets filled from a CT-e or CT-e OS, from the component's event request and from a voiding answer.
// Their names, fields, types, sizes and fill rules are the contract every layout reads; each dataset's
// fields are described once, as data (dacte.conjuntos). A text longer than its field is cut to the field's
// size in characters.
//
// Catalogue, in the order the layouts are given them (template name, in-memory name, records):
//   Identificacao (cdsIdentificacao) one; Emitente (cdsEmitente) one; Destinatario (cdsDestinatario) one;
//   DadosNotasFiscais (cdsDadosNotasFiscais) one per transported fiscal document; Parametros
//   (cdsParametros) one; Volumes (cdsVolumes) one per cargo quantity, at least one; InformacoesAdicionais
//   (cdsInformacoesAdicionais) one; Tomador, Expedidor, Recebedor, Remetente one each; CalculoImposto one;
//   ComponentesPrestacao one per component of the service value; Seguro one per insurance, at least one;
//   ModalRodoviario, ModalAquaviario, ModalAereo, MultiModal one for a CT-e of that modal, else none;
//   Veiculos (cdsRodoVeiculos) one per vehicle; ValePedagio (cdsRodoValePedagio) one per toll voucher;
//   Motorista (cdsRodoMotorista) one per driver; DocAnterior one per prior document; AnuladoComple the
//   complemented or annulled keys; Eventos one per event (per correction for a correction letter);
//   ProdutosPerigosos one per dangerous product; VeiculosNovos one per new vehicle; Inutilizacao one, for
//   the voiding printout; InfServico one; InfTribFed one; Percurso one when the route lists states.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/print/campos_impressao.h"
#include "fiscal/dfe/print/print_formatos.h"

#include <QString>
#include <QStringList>
#include <map>

class TRUVeCTeDACTEClass;
namespace RUVeCTe {
class TCTe;
class TRetInutCTe;
} // namespace RUVeCTe
namespace RUVeEventoCTe {
class TEventoCTe;
}

class TRUVeCTeDACTEDados : public talvex::dfe::impressao::ConjuntosDoImpresso {
public:
    // The owner's settings (logo, system, protocol, cancellation, line break, the linked component for the
    // query address) steer the filling; it must outlive this.
    explicit TRUVeCTeDACTEDados(const TRUVeCTeDACTEClass& AOwner);

    // The template names of the thirty datasets, in catalogue order.
    static QStringList NomesConjuntos();
    // The in-memory name ("cdsRodoVeiculos") of a template name ("Veiculos"); empty for an unknown one.
    static QString NomeInterno(const QString& ANomeModelo);
    // Every dataset but Inutilizacao emptied (the events too), then every block filled from the document,
    // which must outlive the printout that reads it.
    void PreencherDadosDACTE(const RUVeCTe::TCTe& ACTe);
    // Empties the 29 datasets PreencherDadosDACTE fills and forgets the document.
    void EsvaziarConjuntos();
    // Eventos emptied and filled from every event of the request; HOMOLOGACAO follows the records.
    void PreencherDadosEvento(const RUVeEventoCTe::TEventoCTe& AEvento);
    // What an event printout shows: the document's blocks from ACTe (the first of the component's list), or
    // every document dataset empty when there is none, then the events.
    void CarregarEvento(const RUVeEventoCTe::TEventoCTe& AEvento, const RUVeCTe::TCTe* ACTe);
    // Inutilizacao defined anew and given the one record of the answer; no other dataset is touched.
    void PreencherDadosInutilizacao(const RUVeCTe::TRetInutCTe& AInutilizacao);

    // The document loaded last; null after EsvaziarConjuntos or before the first DACTE.
    const RUVeCTe::TCTe* CTe() const { return FCTe; }
    // The report variable HOMOLOGACAO: the environment of the last event record filled (false without any).
    bool Homologacao() const { return FHomologacao; }
    // The type of the current Eventos record, which picks its blocks (correction, justification, delivery
    // proof, cancelled proof); teNaoMapeado when the table is empty or past its end.
    static TRUVeTipoEvento TipoEvento(const Tabela& AEventos);
    // Whether the current Eventos record is of the homologation environment: each event's page is marked by
    // its own, not by the last one loaded.
    static bool HomologacaoDoRegistro(const Tabela& AEventos);

private:
    // The datasets and their fields, as dacte.conjuntos describes them.
    static const talvex::dfe::impressao::Catalogo& catalogo();
    void preencherIdentificacao(const RUVeCTe::TCTe& c);
    void preencherTomador(const RUVeCTe::TCTe& c);
    void preencherPartes(const RUVeCTe::TCTe& c);
    void preencherNotasFiscais(const RUVeCTe::TCTe& c);
    void preencherParametros(const RUVeCTe::TCTe& c);
    void preencherInformacoesAdicionais(const RUVeCTe::TCTe& c);
    void preencherPercurso(const RUVeCTe::TCTe& c);
    void preencherCalculoImposto(const RUVeCTe::TCTe& c);
    void preencherVolumes(const RUVeCTe::TCTe& c);
    void preencherComponentes(const RUVeCTe::TCTe& c);
    void preencherSeguro(const RUVeCTe::TCTe& c);
    void preencherRodoviario(const RUVeCTe::TCTe& c);
    void preencherAereo(const RUVeCTe::TCTe& c);
    void preencherMultiModal(const RUVeCTe::TCTe& c);
    void preencherAquaviario(const RUVeCTe::TCTe& c);
    void preencherDocAnterior(const RUVeCTe::TCTe& c);
    void preencherAnuladoComple(const RUVeCTe::TCTe& c);
    void preencherPerigososENovos(const RUVeCTe::TCTe& c);
    void preencherServicoETributos(const RUVeCTe::TCTe& c);

    const TRUVeCTeDACTEClass& FOwner;
    const RUVeCTe::TCTe* FCTe = nullptr;
    bool FHomologacao = false;
};

namespace talvex::cte::dacte {
// The display forms the DACTE datasets print, whatever the process locale says.
using talvex::dfe::print::FormatarCNPJouCPF;
using talvex::dfe::print::FormatarFone;
// Eight digits with a hyphen after the fifth; 0 or less gives an empty text.
QString FormatarCEPImpressao(int ACEP);
// Upper case, accents dropped, blanks, hyphens, letters and digits kept, other ASCII dropped and any other
// character a blank.
QString NormalizarNomeMunicipio(const QString& ANome);
// The value's characters laid into the positions of a CPF (fewer than 12) or CNPJ mask in order, the
// separators between them; missing positions show "_", extra characters are dropped.
QString MascaraCNPJCPF(const QString& ADocumento);
} // namespace talvex::cte::dacte

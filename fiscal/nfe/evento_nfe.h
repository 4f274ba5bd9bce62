#pragma once

// NF-e events: the batch of event requests, one event with its identification, its type-specific detail, its
// signature and the authority's answer, and the descriptions of the event types. The batch also loads a
// stored event document (processed event, request or answer) back, for instance to print a correction letter
// again.

#include "components/ruve_object_list.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/evento_dfe.h"
#include "fiscal/dfe/modelo_grupos.h"
#include "fiscal/dfe/xml_writer.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_reforma.h"
#include "platform/base/currency.h"
#include "platform/base/eruve_exception.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace talvex::dfe {
class GrupoWriter;
}

namespace RUVeEventoNFe {

using RUVeNFeConversao::TAutorizacao;
using RUVeNFeConversao::TDFeBandeiraCartao;
using RUVeNFeConversao::TDFeFormaPagamento;
using RUVeNFeConversao::TDFeIndicadorPagamento;
using RUVeNFeConversao::TDFeTipoAutor;
using RUVeNFeConversao::TtpMotivo;

class TRetEventoNFe;

// The error of the event operations.
class EventoException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// Conditions of use of a correction letter, stored whenever an empty text is given.
extern const QString xCondUsoCCePadrao;

// Recipient of an EPEC.
class TDestinatario {
public:
    QString UF;
    QString CNPJCPF;
    QString idEstrangeiro;
    QString IE;
};

class TitemPedidoCollectionItem {
public:
    int numItem = 0;
    Currency qtdeItem;
};
class TitemPedidoCollection : public talvex::dfe::evento::ListaCopiavel<TitemPedidoCollectionItem> {};

// Interested parties of the 110150 event; not the document's own authorised-reader list.
using TautXMLCollectionItem = talvex::dfe::modelo::TautXMLCollectionItem;
class TautXMLCollection : public talvex::dfe::evento::ListaCopiavel<TautXMLCollectionItem> {};

class TdetPagCollectionItem {
public:
    TDFeIndicadorPagamento indPag = TDFeIndicadorPagamento::ipVista;
    TDFeFormaPagamento tPag = TDFeFormaPagamento::fpDinheiro;
    QString xPag;
    Currency vPag;
    QDate dPag;
    QString CNPJPag;
    QString UFPag;
    QString CNPJIF;
    TDFeBandeiraCartao tBand = TDFeBandeiraCartao::bcVisa;
    QString cAut;
    QString CNPJReceb;
    QString UFReceb;
};
class TdetPagCollection : public talvex::dfe::evento::ListaCopiavel<TdetPagCollectionItem> {};

// Tax-reform item groups. Every item carries the number of the NF-e item it speaks of; the children are
// members, so each item owns them and a copied item owns copies.

class TgIBSgCBS {
public:
    TcCredPres cCredPres = TcCredPres::cpNenhum;
    double pCredPres = 0;
    double vCredPres = 0;
};

class TgCredPresCollectionItem {
public:
    int nItem = 0;
    double vBC = 0;
    TgIBSgCBS gIBS;
    TgIBSgCBS gCBS;
};
class TgCredPresCollection : public talvex::dfe::evento::ListaCopiavel<TgCredPresCollectionItem> {};

// The items that speak of goods carry the tax amounts and the quantity concerned.
template <class Estoque> class TgItemComEstoque {
public:
    int nItem = 0;
    double vIBS = 0;
    double vCBS = 0;
    Estoque gControleEstoque;
};

class TgControleEstoque {
public:
    double qConsumo = 0;
    QString uConsumo;
};
class TgConsumoCollectionItem : public TgItemComEstoque<TgControleEstoque> {
public:
    TDFeReferenciado DFeReferenciado;
};
class TgConsumoCollection : public talvex::dfe::evento::ListaCopiavel<TgConsumoCollectionItem> {};

class TgControleEstoqueZFM {
public:
    double qtde = 0;
    QString unidade;
};
class TgConsumoZFMCollectionItem : public TgItemComEstoque<TgControleEstoqueZFM> {};
class TgConsumoZFMCollection : public talvex::dfe::evento::ListaCopiavel<TgConsumoZFMCollectionItem> {};

class TgControleEstoquePerecimento {
public:
    double qPerecimento = 0;
    QString uPerecimento;
};
class TgPerecimentoCollectionItem : public TgItemComEstoque<TgControleEstoquePerecimento> {};
class TgPerecimentoCollection : public talvex::dfe::evento::ListaCopiavel<TgPerecimentoCollectionItem> {};

class TgControleEstoquePerecimentoForn : public TgControleEstoquePerecimento {
public:
    double vIBS = 0;
    double vCBS = 0;
};
class TgPerecimentoFornCollectionItem : public TgItemComEstoque<TgControleEstoquePerecimentoForn> {};
class TgPerecimentoFornCollection
    : public talvex::dfe::evento::ListaCopiavel<TgPerecimentoFornCollectionItem> {};

class TgControleEstoqueItemNaoFornecido {
public:
    double qNaoFornecida = 0;
    QString uNaoFornecida;
};
class TgItemNaoFornecidoCollectionItem : public TgItemComEstoque<TgControleEstoqueItemNaoFornecido> {};
class TgItemNaoFornecidoCollection
    : public talvex::dfe::evento::ListaCopiavel<TgItemNaoFornecidoCollectionItem> {};

class TgControleEstoqueImobilizacao {
public:
    double qImobilizado = 0;
    QString uImobilizado;
};
class TgImobilizacaoCollectionItem : public TgItemComEstoque<TgControleEstoqueImobilizacao> {};
class TgImobilizacaoCollection : public talvex::dfe::evento::ListaCopiavel<TgImobilizacaoCollectionItem> {};

class TgControleEstoqueComb {
public:
    double qComb = 0;
    QString uComb;
};
class TgConsumoCombCollectionItem : public TgItemComEstoque<TgControleEstoqueComb> {};
class TgConsumoCombCollection : public talvex::dfe::evento::ListaCopiavel<TgConsumoCombCollectionItem> {};

class TgCreditoCollectionItem {
public:
    int nItem = 0;
    double vCredIBS = 0;
    double vCredCBS = 0;
};
class TgCreditoCollection : public talvex::dfe::evento::ListaCopiavel<TgCreditoCollectionItem> {};

// The detail of an event; which fields an event type uses is the layout's matter.
class TDetEvento {
public:
    QString versao;
    QString descEvento;
    QString xCorrecao;
    const QString& xCondUso() const { return FxCondUso; }
    // An empty text stores the conditions of use of the correction letter.
    void SetxCondUso(const QString& Value);
    QString nProt;
    QString xJust;
    int cOrgaoAutor = 0;
    TDFeTipoAutor tpAutor = TDFeTipoAutor::taEmpresaEmitente;
    QString verAplic;
    QString chNFeRef;
    QDateTime dhEmi;
    TTipoNFe tpNF = TTipoNFe::tnEntrada;
    QString IE;
    TDestinatario dest;
    Currency vNF;
    Currency vICMS;
    Currency vST;
    TitemPedidoCollection itemPedido;
    QString idPedidoCancelado;
    QDateTime dhEntrega;
    QString nDoc;
    QString xNome;
    double latGPS = 0;
    double longGPS = 0;
    QString hashComprovante;
    QDateTime dhHashComprovante;
    QString nProtEvento;
    TautXMLCollection autXML;
    TAutorizacao tpAutorizacao = TAutorizacao::taNaoPermite;
    QDateTime dhTentativaEntrega;
    int nTentativa = 0;
    TtpMotivo tpMotivo = TtpMotivo::tmNaoEncontrado;
    QString xJustMotivo;
    QString hashTentativaEntrega;
    QDateTime dhHashTentativaEntrega;
    QString UF;
    TdetPagCollection detPag;
    QString tpEventoAut;
    TgCredPresCollection gCredPres;
    TgConsumoCollection gConsumo;
    TgConsumoZFMCollection gConsumoZFM;
    TgPerecimentoCollection gPerecimento;
    TgPerecimentoFornCollection gPerecimentoForn;
    TgItemNaoFornecidoCollection gItemNaoFornecido;
    TgImobilizacaoCollection gImobilizacao;
    TgConsumoCombCollection gConsumoComb;
    TgCreditoCollection gCredito;
    TIndAceitacao indAceitacao = TIndAceitacao::iaNaoAceite;
    QDate dPrevEntrega;

    // Every field and a copy of every list item.
    void Assign(const TDetEvento& Source) { *this = Source; }

private:
    QString FxCondUso;
};

// Identification of an event (infEvento of the request).
class TInfEvento : public talvex::dfe::evento::PedidoEvento<TDetEvento>,
                   public talvex::dfe::evento::TextosDoTipo<TInfEvento, talvex::dfe::evento::Familia::NFe> {
public:
    QString id;
    // The stored code when not 0, else the state code at the head of the access key (0 when it is none).
    int cOrgao() const;
    QString CNPJ;
    QString chNFe;

    // Every field, the stored authority code kept as stored.
    void Assign(const TInfEvento& Source) { *this = Source; }
};

// Description of the type as the layout writes it (descEvento); empty for a type without one.
QString DescEventoDoTipo(TRUVeTipoEvento TipoEvento);

class TRetchNFePendCollectionItem {
public:
    QString ChavePend;
};
class TRetchNFePendCollection : public talvex::dfe::evento::ListaCopiavel<TRetchNFePendCollectionItem> {};

// The authority's answer for one event.
class TRetInfEvento : public talvex::dfe::evento::RespostaEvento {
public:
    QString chNFe;
    int cOrgaoAutor = 0;
    TRetchNFePendCollection chNFePend;
};

// The event document, when the event was loaded from one, is the entry's XML.
class TInfEventoCollectionItem : public talvex::dfe::evento::Entrada<TInfEvento, TRetInfEvento> {};
class TInfEventoCollection : public talvex::dfe::evento::Lista<TInfEventoCollectionItem> {};

// A batch of event requests (envEvento), and its writer: one evento per event, each with its infEvento and
// the detail of its type, and its signature when the event carries one. Bad or missing values never stop the
// writing: they become lines of ListaDeAlertas.
class TEventoNFe final : public talvex::dfe::evento::EscritorDaLista<TInfEventoCollection> {
public:
    TEventoNFe();
    ~TEventoNFe() override;

    // Always true; stores each event's identifier in its id.
    bool GerarXml() override;
    // The file a batch of the type is kept in; raises EventoException for a type without one.
    QString ObterNomeArquivo(TRUVeTipoEvento ATipoEvento) override;
    // Of an NFeDFe file, its latest processed event; a missing file, or one that holds no event that can be
    // read, raises EventoException naming the file. True when read.
    bool LerXML(const QString& CaminhoArquivo) override;
    bool LerXMLFromString(const QString& AXML) override;

    // Replace the events with those of an INI or JSON text, or of the file such a text is in (the outside
    // programs' input forms). Always true; bad input raises, and the events read before the fault stay.
    // With ASomenteCCe every event read is a correction letter, whatever its type says.
    bool LerFromIni(const QString& AIniString, bool ASomenteCCe);
    bool LerFromJSON(const QString& AJSONString);

private:
    void acrescentar(const QString& AXML, const TRetEventoNFe& leitor);
    using Nodes = std::vector<Node>;
    Node GerarEvento(TInfEventoCollectionItem& AEvento);
    Node GerarInfEvento(TInfEvento& AInf);
    Node GerarDetEvento(const TInfEvento& AInf);
    void GerarDetalheClassico(talvex::dfe::GrupoWriter& det, const TInfEvento& AInf);
    void GerarDetalheEntrega(talvex::dfe::GrupoWriter& det, const TInfEvento& AInf, const QString& descEvento,
                             const QString& orgaoAutor);
    void GerarDetalheReforma(talvex::dfe::GrupoWriter& det, const TInfEvento& AInf);
    Node GerarDestEPEC(const TInfEvento& AInf, bool AModelo55);
    Node GerarDetPag(const TdetPagCollectionItem& APag);
};

// The correction letters the component sends.
class TCartaCorrecao {
public:
    TEventoNFe CCe;
};

} // namespace RUVeEventoNFe

#pragma once

// The national DPS writer, layouts 1.00 and 1.01: the declaration the national system receives, every group
// written from its field table (campos_nacional_*.h), each group in the order and with the names of its
// layout's schema. The group operations are virtual so that the municipal writers of this layout can change
// one group and keep the rest.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/nfse_writer.h"

#include <QDateTime>

namespace talvex::dfe {
class GrupoWriter;
}

namespace talvex::nfse {

class TIdentificacao;
class TEndereco;
class TContato;

class TNFSeW_PadraoNacional : public TNFSeWClass {
public:
    using No = std::unique_ptr<TRUVeXmlNode>;
    explicit TNFSeW_PadraoNacional(IRUVeNFSeXProvider& AOwner);

    bool GerarXml() override;
    // A DPS read from outside and written again (not sent) comes back as it was read: the national layout's
    // own writer; a provider with a layout of its own writes it its way.
    bool ManterComoLida = false;
    // The national NFS-e around the DPS: the tree the municipal writers of this layout send or compare; the
    // document's root is left as it was.
    No GerarXmlNFSe();

    // The DPS identifier without its "DPS" prefix: city (7), the document's kind (1 CPF, 2 otherwise), the
    // document (14), series (5) and number (15).
    static QString MontarIdDPS(const QString& cidade, const QString& documento, const QString& serie,
                               const QString& numero);
    // The 50-digit access key of the national NFS-e, its last digit the modulo-11 check digit.
    static QString MontarIdNFSe(const QString& cidade, const QString& ambiente, const QString& documento,
                                const QString& numero, const QDateTime& emissao, const QString& sequencia);
    static int DigitoModulo11(const QString& digitos);

    virtual No GerarDPS();
    virtual No GerarInfDPS();
    virtual No GerarSubst();
    virtual No GerarPrest();
    virtual No GerarRegTrib();
    virtual No GerarToma();
    virtual No GerarInterm();
    virtual No GerarServ();
    virtual No GerarLocPrest();
    virtual No GerarCServ();
    virtual No GerarComExt();
    virtual No GerarLsadppu();
    bool ObraInformada() const;
    virtual No GerarObra();
    virtual No GerarEndObra();
    virtual No GerarEndExterior(const TEndereco& e);
    virtual No GerarAtvEvento();
    virtual No GerarEndEvento();
    virtual No GerarInfoCompl();
    virtual No GerarValores();
    virtual No GerarVServPrest();
    virtual No GerarVDescCondIncond();
    virtual No GerarVDedRed();
    virtual No GerarDocDedRed(int indice);
    virtual No GerarFornecDedRed(int indice);
    virtual No GerarTrib();
    virtual No GerarTribMun();
    virtual No GerarExigSusp();
    virtual No GerarBM();
    virtual No GerarTribFed();
    virtual No GerarPisCofins();
    virtual No GerarTotTrib();

    // The address group of a person: national when the city code is set, foreign otherwise.
    virtual No GerarEndereco(const TEndereco& e);

    // The NFS-e groups.
    No GerarInfNFSe();
    No GerarEmit();
    No GerarEnderNac(const TEndereco& e);
    No GerarValoresNFSe();
    // The access key of the note as the national system makes it ("NFS" not included).
    QString ChaveNFSe() const;

protected:
    bool versao100() const;
    // The person's document: CNPJ or CPF, else NIF, else the reason there is none.
    void gerarDocumento(talvex::dfe::GrupoWriter& g, const TIdentificacao& id);
    // The person groups that follow the same table (taker, intermediary, supplier).
    No gerarPessoa(const char* tag, const TIdentificacao& id, const QString& nome, const TEndereco& e,
                   const TContato& c);
    // The work's and the event's address: CEP, or the foreign form without a country.
    No gerarEnderecoSimples(const TEndereco& e, bool exterior);
    // An instant that carries its offset keeps it; a clock time takes the offset of the provider's state.
    QString dataHoraComZona(const QDateTime& d) const;
    // "DPS" + the identifier, its city the one written in cLocEmi.
    QString idDPS() const;
    // What the schema or a rule of the layout does not let the DPS hold is refused, naming the group;
    // nothing is dropped without a word.
    // A DPS read from outside is written whole and the rule said in the alerts.
    void recusar(const QString& grupo, const QString& motivo);
    // The DPS read from outside given back as it was read (fidelidade_xml.h): the model as read, written
    // by the provider, tells the user's changes apart; the read signature stays while infDPS is unchanged.
    void manterComoLida();
    static bool enderecoPreenchido(const TEndereco& e);
    QString documentoEmitente() const;
    // Whether the note carries the IBS/CBS group of the DPS (and of the NFS-e).
    bool ibscbsInformado() const;
    // The city where the issuing party stands, as cLocEmi or the party's address gives it.
    QString localEmissao() const;

    QString FpVersao;
    // The provider's name written whenever it is filled, not only for a third party's issue.
    bool FpXNomePrestadorSempre = false;
};

} // namespace talvex::nfse

#pragma once

// The national reader: a DPS, or the national NFS-e that carries one, read back into the note through the
// same field tables the writer uses; and the note's INI form, DPS and NFS-e alike. The kind comes from the
// root element (its prefix removed); any other root is an error. A document is read first into a scratch
// note, so one that cannot be read leaves the caller's note as it was.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/nfse_reader.h"

namespace talvex::nfse {

class TIdentificacao;
class TEndereco;
class TContato;
class TInfoPessoa;
class TValores;

class TNFSeR_PadraoNacional : public TNFSeRClass {
public:
    using No = const TRUVeXmlNode*;
    using TNFSeRClass::TNFSeRClass;

    bool LerXml() override;

    // The INI form held in Arquivo as text (a file is never opened from here); TipoXML "NFSE" gives the
    // NFS-e form, anything else the DPS form.
    bool LerIni() override;
    // The INI form of a file the caller names; raises when it does not exist.
    bool LerIniArquivo(const QString& caminho);
    bool LerIniNfse(TCustomIniFile& AINIRec) override;
    bool LerIniDPS(TCustomIniFile& AINIRec);
    virtual void LerIniEmitente(TCustomIniFile& AINIRec);

    virtual void LerInfNFSe(No ANode);
    virtual void LerEmit(No ANode);
    // The issuer read (XML emit or INI Emitente) becomes the note's provider.
    void PrestadorDoEmitente();
    virtual void LerValoresNFSe(No ANode);
    virtual void LerInfDPS(No ANode);
    virtual void LerSubst(No ANode);
    virtual void LerPrest(No ANode);
    virtual void LerRegTrib(No ANode);
    virtual void LerToma(No ANode);
    virtual void LerInterm(No ANode);
    virtual void LerServ(No ANode);
    virtual void LerComExt(No ANode);
    virtual void LerLsadppu(No ANode);
    virtual void LerObra(No ANode);
    virtual void LerAtvEvento(No ANode);
    virtual void LerExplRod(No ANode);
    virtual void LerInfoCompl(No ANode);
    virtual void LerValores(No ANode);
    virtual void LerDocDedRed(No ANode);
    virtual void LerTribMun(No ANode);
    virtual void LerTribFed(No ANode);
    virtual void LerTotTrib(No ANode);

    // The TipoXML of the INI form last read.
    QString FpTipoXML;

protected:
    void lerDocumento();
    // The DPS or NFS-e element in the national namespace (or none), or the document is refused naming it.
    void conferirNamespace(No ANode);
    void lerIdentificacao(No ANode, TIdentificacao& id);
    // A taker, an intermediary or a supplier: every field assigned; the city table only where asked.
    void lerPessoa(No ANode, TIdentificacao& id, QString& nome, TEndereco& e, TContato& c, bool cidade);
    void lerEnderecoSimples(No ANode, TEndereco& e);
    // The texts that carry the provider's line break.
    QString comQuebras(const QString& texto) const;
    // The service values the NFS-e leaves to be computed.
    void derivarValores();
    // INSS and IR withheld plus the PIS, COFINS and CSLL the federal group says are withheld.
    static double retencoesFederais(const TValores& v);
    // A code the layout does not know is noted with its element; the rest is read.
    template <class E>
    E codigo(No ANode, const talvex::dfe::Campo& c, E (*conv)(bool&, const QString&), E padrao);
    // A number as the schema writes it (digits, the point before the decimals); an element that is there
    // with no number, a comma or thousands marks is noted with its text.
    DecimalExato decimal(No ANode, const talvex::dfe::Campo& c);
    // An instant with its offset kept; the schema demands the offset, so one without it is noted.
    QDateTime instanteLido(No ANode, const talvex::dfe::Campo& c);
    // An element (or group) a group read requires: absent, or there with no text, it is noted with the
    // group it belongs to. Nothing is checked when the group itself is absent.
    void exigir(No ANode, const char* grupo, const char* nome);
    // The group's elements that stand there with no text: no field of the layout takes an empty text, and
    // none is read as zero, the zero date or the first code.
    void semVazios(No ANode, const talvex::dfe::GrupoDescrito& g);

private:
    QStringList FOutras; // the pieces of OutrasInformacoes, in reading order
};

template <class E>
E TNFSeR_PadraoNacional::codigo(No ANode, const talvex::dfe::Campo& c, E (*conv)(bool&, const QString&),
                                E padrao) {
    const QString t = talvex::dfe::texto(ANode, c);
    if (t.isEmpty()) {
        // An element there with no code is no code: it is noted, not taken as the first value.
        if (talvex::dfe::filho(ANode, c.tag))
            anotar(c.tagTexto(), QStringLiteral("'' vazio, sem código"));
        return padrao;
    }
    bool ok = false;
    const E v = conv(ok, t);
    if (!ok) {
        anotar(c.tagTexto(), QStringLiteral("código desconhecido \"%1\"").arg(t));
        return padrao;
    }
    return v;
}

} // namespace talvex::nfse

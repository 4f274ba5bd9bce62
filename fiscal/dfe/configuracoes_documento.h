#pragma once

// What the settings of the document families (NF-e, CT-e, MDF-e) have in common: the folders' group with the
// switches and folders each family adds, named by their keys in the section and read, written and copied in
// one pass, and the settings object that makes the family's groups and names its section and services.

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/dfe_exceptions.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class TArquivosConfDocumento : public TArquivosConf {
public:
    explicit TArquivosConfDocumento(TConfiguracoes* AOwner) : TArquivosConf(AOwner) {}
    // The entries point into the object itself: a copy would point into the original.
    TArquivosConfDocumento(const TArquivosConfDocumento&) = delete;
    TArquivosConfDocumento& operator=(const TArquivosConfDocumento&) = delete;

    void GravarIni(TCustomIniFile& AIni) override;
    void LerIni(TCustomIniFile& AIni) override;

    // Shared by every family, kept under the same keys.
    bool SalvarEvento = false;
    bool NormatizarMunicipios = false;
    QString PathEvento;
    QString PathArquivoMunicipios;

protected:
    template <class T> struct TCampo {
        const char* chave;
        T& campo;
    };
    // The family's own entries beside the shared ones, in the order they are written: the switches
    // SalvarEvento, "only processed" (apenas), "issue date folder" (emissao) and NormatizarMunicipios, then
    // the folders of the documents, of the voidings (when the family has them), of the events and the file
    // of the municipalities.
    void registrarCampos(TCampo<bool> apenas, TCampo<bool> emissao, TCampo<QString> documentos,
                         QString* inutilizacoes = nullptr);
    // Copies the entries of a group of the same family (made by the same constructor, so in the same order).
    void copiarCampos(const TArquivosConfDocumento& De);

    // The frame's folder, which must exist afterwards: a folder that cannot be made is an error naming it
    // (of the family's kind E), as a file saved there later would otherwise be lost without a word.
    template <class E = ERUVeDFeException> static void exigirPasta(const QString& dir) {
        if (const QString erro = erroPasta(dir); !erro.isEmpty())
            throw E(erro);
    }
    // The events' folder, with the event's own level under the literal one; each level made (of kind E).
    template <class E = ERUVeDFeException>
    QString pathEventoExigido(TRUVeTipoEvento tipoEvento, const QString& CNPJ, const QString& IE,
                              const QDateTime& Data) {
        const QString dir = GetPath(PathEvento, QStringLiteral("Evento"), CNPJ, IE, Data, QString());
        if (!AdicionarLiteral)
            return dir;
        const QString nivel = nivelEvento(dir, tipoEvento);
        exigirPasta<E>(nivel);
        return nivel;
    }

private:
    // Empty when the folder exists or could be made; else the message naming it.
    static QString erroPasta(const QString& dir);
    static QString nivelEvento(const QString& dir, TRUVeTipoEvento tipoEvento);

    struct TOpcao {
        QString chave;
        bool* campo;
    };
    struct TPasta {
        QString chave;
        QString* campo;
    };
    std::vector<TOpcao> fOpcoes;
    std::vector<TPasta> fPastas;
};

// The folders' group of a family (`Familia`, the class itself, raising `E` for a folder it cannot make):
// copied entry by entry from a group of its own kind, and the events' folder with the event's level.
template <class Familia, class E = ERUVeDFeException>
class TArquivosConfDaFamilia : public TArquivosConfDocumento {
public:
    using TArquivosConfDocumento::TArquivosConfDocumento;

    void Assign(const TArquivosConf& DeArquivosConf) override {
        TArquivosConf::Assign(DeArquivosConf);
        if (const auto* o = dynamic_cast<const Familia*>(&DeArquivosConf))
            copiarCampos(*o);
    }
    QString GetPathEvento(TRUVeTipoEvento tipoEvento, const QString& CNPJ = QString(),
                          const QString& IE = QString(), const QDateTime& Data = QDateTime()) {
        return pathEventoExigido<E>(tipoEvento, CNPJ, IE, Data);
    }
};

// The document model of a family's general group (`M`, `kPadrao` at first), kept with its code, which
// `codigo` gives ("57").
template <class M, M kPadrao, QString (*codigo)(M)> class TModeloDaFamilia {
public:
    M ModeloDF() const { return FModeloDF; }
    void SetModeloDF(M AValue) {
        FModeloDF = AValue;
        FModeloDFCodigo = codigo(AValue).toInt();
    }
    int ModeloDFCodigo() const { return FModeloDFCodigo; }

private:
    M FModeloDF = kPadrao;
    int FModeloDFCodigo = codigo(kPadrao).toInt();
};

// The settings object of a family: its general and folders' groups (G and A), its section and the name of its
// services' table. The base members hold the same objects as the typed accessors.
template <class G, class A> class TConfiguracoesDocumento : public TConfiguracoes {
public:
    TConfiguracoesDocumento(TRUVeDFe* AOwner, const QString& sessao, const QString& servicos)
        : TConfiguracoes(AOwner, sessao) {
        CriarGrupos();
        TConfiguracoes::WebServices->ResourceName = servicos;
    }

    std::unique_ptr<TGeralConf> CriarGeralConf() override { return std::make_unique<G>(this); }
    std::unique_ptr<TArquivosConf> CriarArquivosConf() override { return std::make_unique<A>(this); }

    G& Geral() const { return static_cast<G&>(*TConfiguracoes::Geral); }
    A& Arquivos() const { return static_cast<A&>(*TConfiguracoes::Arquivos); }
    TWebServicesConf& WebServices() const { return *TConfiguracoes::WebServices; }
    TCertificadosConf& Certificados() const { return *TConfiguracoes::Certificados; }
    TRespTecConf& RespTec() const { return *TConfiguracoes::RespTec; }
};

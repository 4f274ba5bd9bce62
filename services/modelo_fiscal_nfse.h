#pragma once

// What the NFS-e screen knows of one document to issue (a service order, a receivable or a payable
// instalment) and the RPS and batch numbers it draws for it. A number comes from the schema's counter of its
// sequence (talvex_proximo_numero_nfse), which only grows and whose row stays locked to the commit, so two
// workstations never draw the same number and a number once given never comes again, also when its record
// is deleted. Service orders and receivable instalments share one RPS and one batch sequence; payable
// instalments have their own pair.

#include <QDate>
#include <QString>
#include <memory>

class TDBConnection;

enum class TOrigemNFSe { orServicos, orRecebimentos, orPagamentos };

class iModeloFiscalNFSe {
public:
    virtual ~iModeloFiscalNFSe() = default;

    // A new number written on the source record and committed before it returns, on the numbering
    // connection alone (a short transaction of its own: nothing else pending is committed, a failure commits
    // nothing and raises). aPiso: the lowest RPS number the company may use (0 for none).
    virtual int GerarNumRPS(int aID, TOrigemNFSe aOrigemNFSe, int aPiso = 0) = 0;
    virtual int GerarNumLote(int aID, TOrigemNFSe aOrigemNFSe) = 0;

    virtual double GetValorServico() const = 0;
    virtual iModeloFiscalNFSe& SetValorServico(double Value) = 0;
    // Not an NCM: the service activity code ("CODIGO_ATIVIDADE" of SERV_ATIVIDADES) the document is issued
    // under, kept under this accessor name; the RPS reads the activity's rates and NBS code by it.
    virtual QString GetNCM() const = 0;
    virtual iModeloFiscalNFSe& SetNCM(const QString& Value) = 0;
    virtual int GetNumRPS() const = 0;
    virtual iModeloFiscalNFSe& SetNumRPS(int Value) = 0;
    virtual int GetNumLote() const = 0;
    virtual iModeloFiscalNFSe& SetNumLote(int Value) = 0;
    virtual int GetNumNFSe() const = 0;
    virtual iModeloFiscalNFSe& SetNumNFSe(int Value) = 0;
    virtual TOrigemNFSe GetOrigemNFSe() const = 0;
    virtual iModeloFiscalNFSe& SetOrigemNFSe(TOrigemNFSe Value) = 0;
    virtual int GetID() const = 0;
    virtual iModeloFiscalNFSe& SetID(int Value) = 0;
    virtual QString GetOutrasInformacoes() const = 0;
    virtual iModeloFiscalNFSe& SetOutrasInformacoes(const QString& Value) = 0;
    virtual int GetIDPessoa() const = 0;
    virtual iModeloFiscalNFSe& SetIDPessoa(int Value) = 0;
    virtual int GetIDServItemVenda() const = 0;
    virtual iModeloFiscalNFSe& SetIDServItemVenda(int Value) = 0;
    virtual int GetIDServItem() const = 0;
    virtual iModeloFiscalNFSe& SetIDServItem(int Value) = 0;
    virtual bool GetMunicipioTomador() const = 0;
    virtual iModeloFiscalNFSe& SetMunicipioTomador(bool Value) = 0;
    virtual QString GetDiscriminacao() const = 0;
    virtual iModeloFiscalNFSe& SetDiscriminacao(const QString& Value) = 0;
    virtual QDate GetDataEmissao() const = 0;
    virtual iModeloFiscalNFSe& SetDataEmissao(const QDate& Value) = 0;
};
using iModeloFiscalNFSePtr = std::shared_ptr<iModeloFiscalNFSe>;

class TModeloFiscalNFSe : public iModeloFiscalNFSe {
public:
    // conexao: the numbering connection, which no other work shares.
    static iModeloFiscalNFSePtr New(TDBConnection& conexao);
    explicit TModeloFiscalNFSe(TDBConnection& conexao) : m_conexao(conexao) {}

    int GerarNumRPS(int aID, TOrigemNFSe aOrigemNFSe, int aPiso = 0) override;
    int GerarNumLote(int aID, TOrigemNFSe aOrigemNFSe) override;

    double GetValorServico() const override { return ValorServico; }
    iModeloFiscalNFSe& SetValorServico(double Value) override { return ValorServico = Value, *this; }
    // The service activity code (see the interface), not an NCM.
    QString GetNCM() const override { return NCM; }
    iModeloFiscalNFSe& SetNCM(const QString& Value) override { return NCM = Value, *this; }
    int GetNumRPS() const override { return NumRPS; }
    iModeloFiscalNFSe& SetNumRPS(int Value) override { return NumRPS = Value, *this; }
    int GetNumLote() const override { return NumLote; }
    iModeloFiscalNFSe& SetNumLote(int Value) override { return NumLote = Value, *this; }
    int GetNumNFSe() const override { return NumNFSe; }
    iModeloFiscalNFSe& SetNumNFSe(int Value) override { return NumNFSe = Value, *this; }
    TOrigemNFSe GetOrigemNFSe() const override { return OrigemNFSe; }
    iModeloFiscalNFSe& SetOrigemNFSe(TOrigemNFSe Value) override { return OrigemNFSe = Value, *this; }
    int GetID() const override { return ID; }
    iModeloFiscalNFSe& SetID(int Value) override { return ID = Value, *this; }
    QString GetOutrasInformacoes() const override { return OutrasInformacoes; }
    iModeloFiscalNFSe& SetOutrasInformacoes(const QString& Value) override {
        return OutrasInformacoes = Value, *this;
    }
    int GetIDPessoa() const override { return IDPessoa; }
    iModeloFiscalNFSe& SetIDPessoa(int Value) override { return IDPessoa = Value, *this; }
    int GetIDServItemVenda() const override { return IDServItemVenda; }
    iModeloFiscalNFSe& SetIDServItemVenda(int Value) override { return IDServItemVenda = Value, *this; }
    int GetIDServItem() const override { return IDServItem; }
    iModeloFiscalNFSe& SetIDServItem(int Value) override { return IDServItem = Value, *this; }
    bool GetMunicipioTomador() const override { return MunicipioTomador; }
    iModeloFiscalNFSe& SetMunicipioTomador(bool Value) override { return MunicipioTomador = Value, *this; }
    QString GetDiscriminacao() const override { return Discriminacao; }
    iModeloFiscalNFSe& SetDiscriminacao(const QString& Value) override {
        return Discriminacao = Value, *this;
    }
    QDate GetDataEmissao() const override { return DataEmissao; }
    iModeloFiscalNFSe& SetDataEmissao(const QDate& Value) override { return DataEmissao = Value, *this; }

private:
    int gerar(const QString& sequencia, const char* coluna, int aID, TOrigemNFSe aOrigem, int aPiso);

    TDBConnection& m_conexao;
    TOrigemNFSe OrigemNFSe = TOrigemNFSe::orServicos;
    double ValorServico = 0;
    QString NCM; // the service activity code
    int NumRPS = 0, NumLote = 0, NumNFSe = 0, ID = 0;
    QString OutrasInformacoes;
    int IDPessoa = 0, IDServItemVenda = 0, IDServItem = 0;
    bool MunicipioTomador = false;
    QString Discriminacao;
    QDate DataEmissao;
};

class iModeloFiscalNFSeFactory {
public:
    virtual ~iModeloFiscalNFSeFactory() = default;
    virtual iModeloFiscalNFSePtr GerarNFSe() = 0;
};
using iModeloFiscalNFSeFactoryPtr = std::shared_ptr<iModeloFiscalNFSeFactory>;

class TModeloFiscalNFSeFactory : public iModeloFiscalNFSeFactory {
public:
    static iModeloFiscalNFSeFactoryPtr New(TDBConnection& conexao);
    explicit TModeloFiscalNFSeFactory(TDBConnection& conexao) : m_conexao(conexao) {}
    iModeloFiscalNFSePtr GerarNFSe() override { return TModeloFiscalNFSe::New(m_conexao); }

private:
    TDBConnection& m_conexao;
};

class iControleFiscalNFSe {
public:
    virtual ~iControleFiscalNFSe() = default;
    virtual iModeloFiscalNFSeFactoryPtr AddNFSe() = 0;
};
using iControleFiscalNFSePtr = std::shared_ptr<iControleFiscalNFSe>;

class TControleFiscalNFSe : public iControleFiscalNFSe {
public:
    static iControleFiscalNFSePtr New(TDBConnection& conexao);
    explicit TControleFiscalNFSe(TDBConnection& conexao) : m_conexao(conexao) {}
    iModeloFiscalNFSeFactoryPtr AddNFSe() override { return TModeloFiscalNFSeFactory::New(m_conexao); }

private:
    TDBConnection& m_conexao;
};

namespace talvex::services {
// The source table and its key column.
QString TabelaNFSe(TOrigemNFSe origem);
QString ChaveNFSe(TOrigemNFSe origem);
} // namespace talvex::services

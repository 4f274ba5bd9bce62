/*
 * Declares the settings as one TConfiguracoes that owns five groups, each holding a pointer back
 * to it. Through that pointer a group reaches the component and the DFeSSLMirror, either of which
 * may be absent. Groups come from virtual factories, so a document family can supply its own
 * classes, and they exist only after CriarGrupos. Assign, GravarIni and LerIni on the settings
 * object call the method of the same name on every group. Settings with an effect outside their
 * group sit behind setters, while the plain public fields take a value with no further action.
 */
#pragma once

// Settings of a fiscal-document component: general, web-service, certificate, file and technical-responsible
// groups, mirrored into the component's certificate and transport object and kept in an ini file.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_component_ssl.h"
#include "fiscal/dfe/dfe_utils_doc.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TCustomIniFile;
class TRUVeDFe;
class TConfiguracoes;

// What the settings pass on to the certificate and transport object the moment they change. A library
// the object cannot provide raises, and the setting keeps its old value.
class DFeSSLMirror {
public:
    // Lets an implementation be destroyed through this interface, although the settings themselves
    // hold the mirror without owning it.
    virtual ~DFeSSLMirror() = default;
    virtual void SetSSLCryptLib(TSSLCryptLib v) = 0;
    virtual void SetSSLHttpLib(TSSLHttpLib v) = 0;
    virtual void SetSSLXmlSignLib(TSSLXmlSignLib v) = 0;
    virtual void SetURLPFX(const QString& v) = 0;
    virtual void SetArquivoPFX(const QString& v) = 0;
    // Takes bytes, not text: PFX content is binary and would not survive a conversion to QString.
    virtual void SetDadosPFX(const QByteArray& v) = 0;
    virtual void SetNumeroSerie(const QString& v) = 0;
    virtual void SetSenha(const QByteArray& v) = 0;
    virtual void SetProxyHost(const QString& v) = 0;
    virtual void SetProxyPort(const QString& v) = 0;
    virtual void SetProxyUser(const QString& v) = 0;
    virtual void SetProxyPass(const QString& v) = 0;
    virtual void SetTimeOut(int v) = 0;
    virtual void SetTimeOutPorThread(bool v) = 0;
    virtual void SetSSLType(TSSLType v) = 0;
    virtual void SetNameSpaceURI(const QString& v) = 0;
    // CNPJ of the loaded certificate; loads it, and raises when none is configured.
    virtual QString CertCNPJ() = 0;
};

enum class TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt, libCustom };
// opNenhum comes first and is the starting value of a new TOrdenacaoPathItem.
enum class TTagOrdenacaoPath { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };

// Exclusive-or with the key byte at (i mod key length); a byte equal to its key byte stays as it is.
QByteArray StrCrypt(const QByteArray& AString, const QByteArray& AChave);

// Common base of the groups. It gives them their way back to the settings object and from there to
// the component and the mirror; both steps accept a missing link and answer null.
class TConfiguracoesBase {
public:
    explicit TConfiguracoesBase(TConfiguracoes* AOwner) : fpConfiguracoes(AOwner) {}
    virtual ~TConfiguracoesBase() = default;
    // Copying is barred because a copy would take the back pointer along and act on the other
    // object's mirror; values are carried over by the Assign of each group.
    TConfiguracoesBase(const TConfiguracoesBase&) = delete;
    TConfiguracoesBase& operator=(const TConfiguracoesBase&) = delete;

    QString Name;
    TConfiguracoes* Configuracoes() const { return fpConfiguracoes; }

protected:
    // Null in two cases, a group without a settings object and a settings object without a mirror,
    // so the result has to be tested before a value is passed on.
    DFeSSLMirror* ssl() const;
    // The owning component, or none for settings that stand alone.
    TRUVeDFe* dfe() const;
    // Not owned. In the usual arrangement the settings object owns the group and therefore
    // outlives it.
    TConfiguracoes* fpConfiguracoes;
};

class TGeralConf : public TConfiguracoesBase {
public:
    explicit TGeralConf(TConfiguracoes* AOwner);
    // An override receives the base type too, so a derived group must cast the argument to reach
    // the fields it adds, and call this version for the common ones.
    virtual void Assign(const TGeralConf& DeGeralConf);
    virtual void GravarIni(TCustomIniFile& AIni);
    virtual void LerIni(TCustomIniFile& AIni);

    // The library choices are readable here and changed through setters, since the mirror may
    // refuse a library and the old value must then remain.
    TSSLLib SSLLib() const { return FSSLLib; }
    void SetSSLLib(TSSLLib AValue);
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib AValue);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib AValue);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib AValue);

    TRUVeTipoEmissao FormaEmissao = TRUVeTipoEmissao::teNormal;
    int FormaEmissaoCodigo() const;
    bool Salvar = true;
    bool ExibirErroSchema = true;
    QString FormatoAlerta() const;
    void SetFormatoAlerta(const QString& AValue) { FFormatoAlerta = AValue; }
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool ValidarDigest = true;

private:
    void recalcular();
    // The library fields start at their "none" values, so a new group has chosen no library yet.
    TSSLLib FSSLLib = TSSLLib::libNone;
    TSSLCryptLib FSSLCryptLib = TSSLCryptLib::cryNone;
    TSSLHttpLib FSSLHttpLib = TSSLHttpLib::httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
    bool FAplicandoPreset = false;
    QString FFormatoAlerta;
};

class TWebServicesConf : public TConfiguracoesBase {
public:
    explicit TWebServicesConf(TConfiguracoes* AOwner);
    virtual void LerParamsArquivoIniServicos(QByteArray& Conteudo);
    virtual void LerParamsRecurso(QByteArray& Conteudo);
    virtual void Assign(const TWebServicesConf& DeWebServicesConf);
    virtual void GravarIni(TCustomIniFile& AIni);
    virtual void LerIni(TCustomIniFile& AIni);
    virtual void LerParams();

    const QString& UF() const { return FUF; }
    // UF and its numeric code are one setting in two forms. The code has no setter of its own,
    // which keeps callers from changing one without the other.
    void SetUF(const QString& AValue);
    int UFCodigo() const { return FUFCodigo; }
    // A new group starts in the homologation environment; production has to be chosen explicitly.
    TRUVeTipoAmbiente Ambiente = TRUVeTipoAmbiente::taHomologacao;
    // Whatever is not taProducao gives 2, so an unexpected value is reported as homologation, not
    // as production.
    int AmbienteCodigo() const { return Ambiente == TRUVeTipoAmbiente::taProducao ? 1 : 2; }
    bool Visualizar = false;
    const QString& ProxyHost() const { return FProxyHost; }
    void SetProxyHost(const QString& AValue);
    const QString& ProxyPort() const { return FProxyPort; }
    void SetProxyPort(const QString& AValue);
    const QString& ProxyUser() const { return FProxyUser; }
    void SetProxyUser(const QString& AValue);
    const QString& ProxyPass() const { return FProxyPass; }
    void SetProxyPass(const QString& AValue);
    unsigned AguardarConsultaRet = 0;
    bool AjustaAguardaConsultaRet = false;
    int Tentativas() const { return FTentativas; }
    // Zero and negative counts fall back to 5, so at least one attempt is always asked for: 0
    // gives 5, 3 stays 3.
    void SetTentativas(int AValue) { FTentativas = AValue <= 0 ? 5 : AValue; }
    unsigned IntervaloTentativas() const { return FIntervaloTentativas; }
    // 1000 is a lower bound, not a default for bad input: 200 becomes 1000 and 2500 stays 2500.
    // The literal is unsigned because qMax needs both arguments of one type.
    void SetIntervaloTentativas(unsigned AValue) { FIntervaloTentativas = qMax(AValue, 1000u); }
    bool Salvar = false;
    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int AValue);
    bool TimeOutPorThread() const { return FTimeOutPorThread; }
    void SetTimeOutPorThread(bool AValue);
    TSSLType SSLType() const { return FSSLType; }
    void SetSSLType(TSSLType AValue);
    QString QuebradeLinha = QStringLiteral("|");
    TTimeZoneConf TimeZoneConf;
    // TConfiguracoes::LerParams replaces the whole list, one element per line of the file; lines
    // added by hand before that call are lost.
    QStringList Params;
    QString ResourceName = QStringLiteral("RUVeServicos");

private:
    QString FUF = QStringLiteral("SP");
    // Must agree with the "SP" above: the two initial values are written separately, and nothing
    // recomputes the code until SetUF is called.
    int FUFCodigo = 35;
    QString FProxyHost, FProxyPort, FProxyUser, FProxyPass;
    // The same number SetTentativas falls back to, as 1000 below is the floor of
    // SetIntervaloTentativas; a change to one belongs in both places.
    int FTentativas = 5;
    unsigned FIntervaloTentativas = 1000;
    int FTimeOut = 5000;
    bool FTimeOutPorThread = false;
    TSSLType FSSLType = TSSLType::LT_TLSv1_2;
};

class TCertificadosConf : public TConfiguracoesBase {
public:
    explicit TCertificadosConf(TConfiguracoes* AOwner);
    virtual void Assign(const TCertificadosConf& DeCertificadosConf);
    virtual void GravarIni(TCustomIniFile& AIni);
    virtual void LerIni(TCustomIniFile& AIni);

    const QString& URLPFX() const { return FURLPFX; }
    void SetURLPFX(const QString& AValue);
    const QString& ArquivoPFX() const { return FArquivoPFX; }
    void SetArquivoPFX(const QString& AValue);
    const QByteArray& DadosPFX() const { return FDadosPFX; }
    // The certificate given as bytes, beside the setters that name it by URL, file or serial
    // number.
    void SetDadosPFX(const QByteArray& AValue);
    const QString& NumeroSerie() const { return FNumeroSerie; }
    void SetNumeroSerie(const QString& AValue);
    // Held scrambled with a key of the moment; the reader gives the plain password back.
    QByteArray Senha() const;
    void SetSenha(const QByteArray& AValue);
    bool VerificarValidade = true;

private:
    QString FURLPFX, FArquivoPFX, FNumeroSerie;
    QByteArray FDadosPFX;
    QByteArray FSenha, FK;
};

class TOrdenacaoPathItem {
public:
    TTagOrdenacaoPath Item = TTagOrdenacaoPath::opNenhum;
    QString GetDisplayName() const;
};

// An ordered list that owns its items. Each item is allocated separately, so a pointer obtained
// from it stays valid while the list grows and ends with Clear or with the list.
class TOrdenacaoPath {
public:
    TOrdenacaoPathItem* New();
    TOrdenacaoPathItem* Add() { return New(); }
    // Out-of-range positions raise std::out_of_range; a negative index does too, because the cast
    // makes it a very large one.
    TOrdenacaoPathItem* operator[](int i) const { return m_items.at(size_t(i)).get(); }
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TOrdenacaoPathItem>> m_items;
};

struct TDownloadConf {
    QString PathDownload;
    bool SepararPorNome = false;
};

class TArquivosConf : public TConfiguracoesBase {
public:
    explicit TArquivosConf(TConfiguracoes* AOwner);
    virtual void Assign(const TArquivosConf& DeArquivosConf);
    virtual void GravarIni(TCustomIniFile& AIni);
    virtual void LerIni(TCustomIniFile& AIni);
    // Default arguments follow the static type of the call, not the override that runs, so an
    // override should repeat these same defaults. The default Data is an invalid QDateTime, which
    // can be told from a real date.
    virtual QString GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ = QString(),
                            const QString& IE = QString(), const QDateTime& Data = QDateTime(),
                            const QString& ModeloDescr = QString());
    // The folder GetPath gives, named only: nothing on disk is looked at or made.
    QString NomePasta(const QString& APath, const QString& ALiteral, const QString& CNPJ = QString(),
                      const QString& IE = QString(), const QDateTime& Data = QDateTime(),
                      const QString& ModeloDescr = QString());
    QString GetPathDownload(const QString& xNome, const QString& CNPJ = QString(),
                            const QString& IE = QString(), const QDateTime& Data = QDateTime());
    QString GetPathDownloadEvento(TRUVeTipoEvento tipoEvento, const QString& xNome,
                                  const QString& CNPJ = QString(), const QString& IE = QString(),
                                  const QDateTime& Data = QDateTime());

    // Trimmed, with a trailing separator; an empty value gives the folder beside the program.
    QString PathSalvar() const;
    // Keeps the text exactly as given; trimming, the separator and the replacement for an empty
    // value belong to the reader, so getter and setter need not agree.
    void SetPathSalvar(const QString& AValue) { FPathSalvar = AValue; }
    QString PathSchemas() const;
    void SetPathSchemas(const QString& AValue) { FPathSchemas = AValue; }
    QString IniServicos() const;
    void SetIniServicos(const QString& AValue) { FIniServicos = AValue; }
    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorIE = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    bool SepararPorMes() const { return FSepararPorMes; }
    void SetSepararPorMes(bool AValue);
    bool SepararPorDia() const { return FSepararPorDia; }
    void SetSepararPorDia(bool AValue);
    TOrdenacaoPath OrdenacaoPath;
    // Held by value, so the download options live and are destroyed with the group.
    TDownloadConf DownloadDFe;

private:
    QString FPathSalvar, FPathSchemas, FIniServicos;
    bool FSepararPorMes = false;
    bool FSepararPorDia = false;
};

class TRespTecConf : public TConfiguracoesBase {
public:
    explicit TRespTecConf(TConfiguracoes* AOwner);
    virtual void Assign(const TRespTecConf& DeRespTecConf);
    virtual void GravarIni(TCustomIniFile& AIni);
    virtual void LerIni(TCustomIniFile& AIni);

    // 0 here and an empty CSRT below are the state of a group that nobody has filled.
    int IdCSRT = 0;
    QString CSRT;
};

// Root of the settings. It owns the groups but neither the component nor the mirror, so both must
// outlive its use of them. ComponenteDaFamilia builds it through CriarConfiguracoes, passing
// itself as owner.
class TConfiguracoes {
public:
    // Stores the owner alone. A bare TConfiguracoes has null groups until CriarGrupos is called,
    // so it cannot be assigned, read or written before that.
    explicit TConfiguracoes(TRUVeDFe* AOwner = nullptr);
    TConfiguracoes(TRUVeDFe* AOwner, const QString& aSessaoIni);
    virtual ~TConfiguracoes();
    TConfiguracoes(const TConfiguracoes&) = delete;
    TConfiguracoes& operator=(const TConfiguracoes&) = delete;

    // Creates the five groups through the factories; derived settings call it from their constructor.
    void CriarGrupos();

    // A factory must not return null, because the operations on the settings object dereference
    // the group directly. An override may return a derived group; the pointer below keeps the base
    // type.
    virtual std::unique_ptr<TGeralConf> CriarGeralConf();
    virtual std::unique_ptr<TWebServicesConf> CriarWebServicesConf();
    virtual std::unique_ptr<TCertificadosConf> CriarCertificadosConf();
    virtual std::unique_ptr<TArquivosConf> CriarArquivosConf();
    virtual std::unique_ptr<TRespTecConf> CriarRespTecConf();
    virtual void Assign(const TConfiguracoes& DeConfiguracoes);
    virtual void GravarIni(TCustomIniFile& AIni);
    virtual void LerIni(TCustomIniFile& AIni);

    void LerParams(const QString& NomeArqParams);

    TRUVeDFe* Owner() const { return FOwner; }
    // The receiver of certificate and transport settings and the model name the folders use, both handed
    // over by the component that builds the settings (none: changes stay here).
    DFeSSLMirror* SSLMirror() const { return FSSLMirror; }
    // Stores the pointer and passes nothing on: values set earlier are not sent to a mirror
    // attached later. Set null before the mirror is destroyed if the settings live longer.
    void SetSSLMirror(DFeSSLMirror* AMirror) { FSSLMirror = AMirror; }
    // May be empty when no component has supplied it; calling an empty std::function raises
    // std::bad_function_call, so test it first.
    std::function<QString()> NomeModeloDFe;
    const QString& SessaoIni() const { return FSessaoIni; }
    // Key of the scrambled secrets older settings files hold; secrets are always written protected.
    QByteArray ChaveCryptINI;
    QString Name = QStringLiteral("Configuracoes");

    // The groups are null until CriarGrupos fills them. Calling it again replaces them, which
    // destroys the old groups and leaves pointers to them dangling.
    std::unique_ptr<TGeralConf> Geral;
    std::unique_ptr<TWebServicesConf> WebServices;
    std::unique_ptr<TCertificadosConf> Certificados;
    std::unique_ptr<TArquivosConf> Arquivos;
    std::unique_ptr<TRespTecConf> RespTec;

protected:
    // Protected, so the ini section is chosen by the settings class or its constructor and is
    // read-only for other code.
    void SetSessaoIni(const QString& s) { FSessaoIni = s; }

private:
    // Null for settings that stand alone; TConfiguracoesBase::dfe passes that null on to the
    // groups.
    TRUVeDFe* FOwner;
    DFeSSLMirror* FSSLMirror = nullptr;
    QString FSessaoIni;
};

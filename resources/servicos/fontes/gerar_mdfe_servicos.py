#!/usr/bin/env python3
"""Builds RUVeMDFeServicos.ini from the published MDF-e lists in this folder.

Run it after replacing the lists with newer ones: python3 gerar_mdfe_servicos.py > ../RUVeMDFeServicos.ini
Sections: the 27 states per environment, each sending the lookup ("Usar") to the section of the authority that
serves it, and that authority's MDFe_SVRS_P and MDFe_SVRS_H with the services of the list. An address no list
gives (the other versions, the public query page) stays out: the lookup then reports it instead of guessing. The
QR-code base is the one the national MDF-e manual publishes for both environments (its QR-code annex), since a
manifest without it cannot be sent.
"""
import json
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
UFS = ["AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
       "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"]
AMB = {"P": "producao", "H": "homologacao"}
# Element of the list -> service name of the table.
SERVICOS = {
    "MDFeRecepcao": "MDFeRecepcao",
    "MDFeRecepcaoSinc": "MDFeRecepcaoSinc",
    "MDFeRetRecepcao": "MDFeRetRecepcao",
    "MDFeRecepcaoEvento": "RecepcaoEvento",
    "MDFeConsulta": "MDFeConsultaProtocolo",
    "MDFeStatusServico": "MDFeStatusServico",
    "MDFeConsNaoEnc": "MDFeConsNaoEnc",
    "MDFeDistribuicaoDFe": "MDFeDistDFeInt",
}
# Base of the QR code printed on the DAMDFE, the same for both environments (the environment goes in "tpAmb").
QRCODE = {"SVRS": "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode"}
# The list names the authority by the state that hosts it.
SECAO_DA_AUTORIDADE = {"RS": "SVRS"}


def carregar():
    out = {}
    for uf in ET.parse(os.path.join(HERE, "wsmdfe_3.00.xml")).getroot().findall("UF"):
        sigla = uf.find("sigla").text.strip()
        out[sigla] = {}
        for letra, tag in AMB.items():
            chaves = {}
            for c in uf.find(tag):
                url = (c.text or "").strip()
                nome = SERVICOS.get(c.tag)
                if not nome:
                    sys.exit("element of no service: %s" % c.tag)
                if not url.startswith("https://"):
                    sys.exit("web service without https: %s" % url)
                chaves["%s_%s" % (nome, c.get("version"))] = url
            out[sigla][letra] = chaves
    return out


def main():
    aut = json.load(open(os.path.join(HERE, "autorizadores_mdfe.json")))["58"]
    lista = carregar()
    out = ["; MDF-e service table: the web-service addresses of the authority that serves every state, per",
           "; environment, layout 3.00 and distribution 1.00.",
           "; Source: the tax authorities' published lists (the MDF-e authorising web services and the authority",
           "; of each state) as copied into resources/servicos/fontes on 2026-12-17; built by",
           "; fontes/gerar_mdfe_servicos.py. Addresses the lists do not give are left out, but for the QR-code",
           "; base of the national MDF-e manual.", ""]
    autoridades = []
    for letra in ("P", "H"):
        for uf in UFS:
            autoridade = SECAO_DA_AUTORIDADE.get(aut[uf], aut[uf])
            if autoridade not in autoridades:
                autoridades.append(autoridade)
            out += ["[MDFe_%s_%s]" % (uf, letra), "Usar=MDFe_%s_%s" % (autoridade, letra), ""]
    for autoridade in autoridades:
        origem = [k for k, v in SECAO_DA_AUTORIDADE.items() if v == autoridade]
        origem = origem[0] if origem else autoridade
        for letra in ("P", "H"):
            out.append("[MDFe_%s_%s]" % (autoridade, letra))
            out += ["%s=%s" % kv for kv in lista[origem][letra].items()]
            if autoridade in QRCODE:
                out.append("URL-QRCode=%s" % QRCODE[autoridade])
            out.append("")
    sys.stdout.write("\r\n".join(out))


main()

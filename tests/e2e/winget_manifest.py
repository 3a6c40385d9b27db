"""Checks the winget manifests of a release folder against the installer beside them, the
installer's script (packaging/windows/velisto.nsi), the app's identity and the project version.
Run by winget_manifest.sh:
    python3 winget_manifest.py <release folder> <installer address> <epoch>
"""
import datetime
import hashlib
import pathlib
import re
import sys

import yaml

ROOT = pathlib.Path(__file__).resolve().parents[2]
NSI = ROOT / "packaging/windows/velisto.nsi"
SCHEMA = "1.6.0"
LOCALE = "en-US"

# The fields manifest schema 1.6.0 knows, by manifest type: a misspelt field fails here, since
# `winget validate` needs Windows.
SHARED_INSTALLER_FIELDS = {
    "InstallerLocale", "Platform", "MinimumOSVersion", "InstallerType", "NestedInstallerType",
    "NestedInstallerFiles", "Scope", "InstallModes", "InstallerSwitches", "InstallerSuccessCodes",
    "ExpectedReturnCodes", "UpgradeBehavior", "Commands", "Protocols", "FileExtensions",
    "Dependencies", "PackageFamilyName", "ProductCode", "Capabilities", "RestrictedCapabilities",
    "Markets", "InstallerAbortsTerminal", "ReleaseDate", "InstallLocationRequired",
    "RequireExplicitUpgrade", "DisplayInstallWarnings", "UnsupportedOSArchitectures",
    "UnsupportedArguments", "AppsAndFeaturesEntries", "ElevationRequirement",
    "InstallationMetadata", "DownloadCommandProhibited",
}
COMMON_FIELDS = {"PackageIdentifier", "PackageVersion", "ManifestType", "ManifestVersion"}
FIELDS = {
    "version": (COMMON_FIELDS | {"DefaultLocale"}, COMMON_FIELDS | {"DefaultLocale"}),
    "installer": (COMMON_FIELDS | SHARED_INSTALLER_FIELDS | {"Channel", "Installers"},
                  COMMON_FIELDS | {"Installers"}),
    "defaultLocale": (COMMON_FIELDS | {
        "PackageLocale", "Publisher", "PublisherUrl", "PublisherSupportUrl", "PrivacyUrl", "Author",
        "PackageName", "PackageUrl", "License", "LicenseUrl", "Copyright", "CopyrightUrl",
        "ShortDescription", "Description", "Moniker", "Tags", "Agreements", "ReleaseNotes",
        "ReleaseNotesUrl", "PurchaseUrl", "InstallationNotes", "Documentations", "Icons"},
        COMMON_FIELDS | {"PackageLocale", "Publisher", "PackageName", "License", "ShortDescription"}),
}
INSTALLER_ENTRY_FIELDS = SHARED_INSTALLER_FIELDS | {
    "Architecture", "InstallerUrl", "InstallerSha256", "SignatureSha256"}
SWITCH_FIELDS = {"Silent", "SilentWithProgress", "Interactive", "InstallLocation", "Log", "Upgrade",
                 "Custom"}
RETURN_CODE_FIELDS = {"InstallerReturnCode", "ReturnResponse", "ReturnResponseUrl"}
ARP_FIELDS = {"DisplayName", "Publisher", "DisplayVersion", "ProductCode", "UpgradeCode",
              "InstallerType"}
RETURN_RESPONSES = {
    "packageInUse", "packageInUseByApplication", "installInProgress", "fileInUse",
    "missingDependency", "diskFull", "insufficientMemory", "invalidParameter", "noNetwork",
    "contactSupport", "rebootRequiredToFinish", "rebootRequiredForInstall", "rebootInitiated",
    "cancelledByUser", "alreadyInstalled", "downgrade", "blockedByPolicy", "systemNotSupported",
    "custom",
}
# What winget is told for an installer exit code, by what the installer's script says about it
# (its header) and does before setting it: an exit code the script gains needs a row here.
RESPONSE_BY_MEANING = [
    (re.compile(r"cancel", re.IGNORECASE), "cancelledByUser"),
    (re.compile(r"unknown language|invalid", re.IGNORECASE), "invalidParameter"),
    (re.compile(r"running", re.IGNORECASE), "packageInUse"),
]
# The switches NSIS itself gives every installer.
NSIS_SWITCHES = {"/S", "/D=", "/NCRC"}
IDENTIFIER = re.compile(r'[^.\s\\/:*?"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?"<>|\x01-\x1f]{1,32}){1,7}')
URL = re.compile(r"[Hh][Tt][Tt][Pp][Ss]?://.+")
TAG = re.compile(r"[a-z0-9][a-z0-9+.-]{0,39}")

failures = 0


def log(message):
    print(f"[e2e] {message}", file=sys.stderr)


def check(ok, message, detail=""):
    global failures
    if ok:
        log(f"ok: {message}")
    else:
        failures += 1
        log(f"FAIL: {message}{': ' + detail if detail else ''}")
    return ok


def responses_in(text):
    return {response for pattern, response in RESPONSE_BY_MEANING if pattern.search(text)}


class Installer:
    """What velisto.nsi implements: its defines, switches, exit codes, registry entries."""

    def __init__(self, path, version):
        self.text = path.read_text(encoding="utf-8")
        self.code = [line for line in self.text.splitlines() if not line.lstrip().startswith(";")]
        self.defines = dict(re.findall(r'^!define (\w+) "([^"]*)"', self.text, re.MULTILINE))
        self.defines["VERSION"] = version  # given by the release script

    def expand(self, text):
        while True:
            expanded = re.sub(r"\$\{(\w+)\}", lambda m: self.defines.get(m.group(1), m.group(0)), text)
            if expanded == text:
                return text
            text = expanded

    def statement(self, keyword):
        found = re.search(rf"^{keyword} (.+)$", self.text, re.MULTILINE)
        return self.expand(found.group(1).strip().strip('"')) if found else None

    def documented(self, heading):
        found = re.search(rf"^; {heading}: (.+)$", self.text, re.MULTILINE)
        return found.group(1) if found else ""

    def documented_switches(self):
        return set(re.findall(r"/[A-Z]+=?", self.documented("Silent install")))

    def read_options(self):
        """The options .onInit reads from its command line."""
        init = re.search(r"^Function \.onInit$(.*?)^FunctionEnd$", self.text, re.MULTILINE | re.DOTALL)
        return set(re.findall(r'\$\{GetOptions\} \$\w+ "([^"]+)"', init.group(1) if init else ""))

    def documented_exit_codes(self):
        """{code: meaning} from the header's "Exit codes:" line."""
        line = self.documented("Exit codes").rstrip(".")
        return {int(code): meaning.strip()
                for code, meaning in re.findall(r"(\d+) ([^,]+(?:\([^)]*\))?)", line)}

    def set_exit_codes(self):
        """{code: the few script lines before it} for every SetErrorLevel."""
        codes = {}
        for i, line in enumerate(self.code):
            found = re.match(r"\s*SetErrorLevel (\d+)\s*$", line)
            if found:
                codes.setdefault(int(found.group(1)), []).append("\n".join(self.code[max(0, i - 4):i]))
        return codes

    def uninstall_value(self, name):
        found = re.search(rf'^\s*WriteRegStr HKCU "\$\{{UNINSTALL_KEY\}}" "{name}" "([^"]*)"',
                          self.text, re.MULTILINE)
        return self.expand(found.group(1)) if found else None


def load(path, kind):
    data = path.read_bytes()
    header = f"# yaml-language-server: $schema=https://aka.ms/winget-manifest.{kind}.{SCHEMA}.schema.json"
    text = data.decode("utf-8", errors="replace")
    check(not data.startswith(b"\xef\xbb\xbf") and b"\r" not in data and b"\t" not in data
          and data.endswith(b"\n"), f"{path.name} is UTF-8 with plain line ends")
    check(text.splitlines()[0] == header, f"{path.name} names schema {kind} {SCHEMA} on its first line",
          text.splitlines()[0])
    try:
        manifest = yaml.safe_load(text)
    except yaml.YAMLError as error:
        check(False, f"{path.name} parses as YAML", str(error))
        return {}
    if not check(isinstance(manifest, dict), f"{path.name} parses as YAML to a mapping"):
        return {}
    known, required = FIELDS[kind]
    check(not set(manifest) - known, f"{path.name} has only {kind} fields", str(set(manifest) - known))
    check(not required - set(manifest), f"{path.name} has every required field", str(required - set(manifest)))
    check(manifest.get("ManifestType") == kind and manifest.get("ManifestVersion") == SCHEMA,
          f"{path.name}: ManifestType {kind}, ManifestVersion {SCHEMA}",
          f"{manifest.get('ManifestType')!r} {manifest.get('ManifestVersion')!r}")
    for field in ("PackageIdentifier", "PackageVersion"):
        check(isinstance(manifest.get(field), str), f"{path.name}: {field} reads as text",
              repr(manifest.get(field)))
    return manifest


def identity():
    text = (ROOT / "app/product/product_identity.cpp").read_text(encoding="utf-8")
    return dict(re.findall(r'\.(\w+) = "([^"]*)"', text))


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"^project\(velisto VERSION ([0-9.]+)", text, re.MULTILINE).group(1)


def check_switches(effective, nsi):
    switches = effective("InstallerSwitches") or {}
    check(isinstance(switches, dict) and not set(switches) - SWITCH_FIELDS,
          "the installer switches are known switch fields", str(switches))
    documented, options = nsi.documented_switches(), nsi.read_options()
    implemented = NSIS_SWITCHES | options
    check("${Silent}" in nsi.text and switches.get("Silent") == "/S"
          and switches.get("SilentWithProgress") == "/S",
          "silent installs pass /S, which the script honours", str(switches))
    check(nsi.statement("InstallDir") is not None and switches.get("InstallLocation") == "/D=<INSTALLPATH>",
          "the install location is passed as /D=, over the script's InstallDir",
          str(switches.get("InstallLocation")))
    for field, value in switches.items():
        for token in str(value).split():
            option = token.split("=", 1)[0] + "=" if "=" in token else token
            check(option in documented and option in implemented,
                  f"switch {field} '{token}' is documented in the script and implemented",
                  f"documented {sorted(documented)}, implemented {sorted(implemented)}")


def check_exit_codes(effective, nsi):
    documented, set_codes = nsi.documented_exit_codes(), nsi.set_exit_codes()
    check(documented.get(0) is not None, "the script documents its exit codes", str(documented))
    check(set(set_codes) <= set(documented), "every exit code the script sets is documented",
          f"sets {sorted(set_codes)}, documents {sorted(documented)}")
    failing = {code: meaning for code, meaning in documented.items() if code != 0}
    expected = effective("ExpectedReturnCodes") or []
    given = {}
    for entry in expected:
        check(isinstance(entry, dict) and not set(entry) - RETURN_CODE_FIELDS
              and isinstance(entry.get("InstallerReturnCode"), int)
              and entry.get("ReturnResponse") in RETURN_RESPONSES,
              f"expected return code {entry} is well formed")
        if isinstance(entry, dict):
            given[entry.get("InstallerReturnCode")] = entry.get("ReturnResponse")
    check(len(given) == len(expected), "no exit code is listed twice", str(expected))
    check(set(given) == set(failing), "the manifest lists exactly the script's failing exit codes",
          f"manifest {sorted(given)}, script {failing}")
    for code, meaning in sorted(failing.items()):
        wants = responses_in(meaning)
        want = next(iter(wants)) if len(wants) == 1 else None
        if not check(want is not None, f"exit code {code} ({meaning}) has one winget response",
                     f"the table RESPONSE_BY_MEANING gives {sorted(wants) or 'none'}"):
            continue
        check(given.get(code) == want, f"exit code {code} ({meaning}) is {want}",
              f"the manifest says {given.get(code)}")
        for context in set_codes.get(code, []):
            check(want in responses_in(context),
                  f"where the script sets {code}, it does what {want} means", context)
    success = effective("InstallerSuccessCodes") or []
    check(not set(success) & set(failing), "no failing exit code counts as success", str(success))


def main(argv):
    dist, url, epoch = pathlib.Path(argv[1]), argv[2], int(argv[3])
    version = project_version()
    app = identity()
    publisher, name = app.get("vendor", ""), app.get("name", "")
    package = f"{publisher}.{name}"
    nsi = Installer(NSI, version)

    # The community repository's layout, and nothing else under winget/.
    folder = dist / "winget/manifests" / publisher[:1].lower() / publisher / name / version
    files = {"version": folder / f"{package}.yaml", "installer": folder / f"{package}.installer.yaml",
             "defaultLocale": folder / f"{package}.locale.{LOCALE}.yaml"}
    written = sorted(p for p in (dist / "winget").rglob("*") if p.is_file())
    if not check(written == sorted(files.values()), f"winget/ holds the three manifests of {package} {version}",
                 ", ".join(str(p.relative_to(dist)) for p in written)):
        return
    manifests = {kind: load(path, kind) for kind, path in files.items()}
    version_file, installer, locale = (manifests[k] for k in ("version", "installer", "defaultLocale"))

    # One package, one version, one locale across the three; the identity the app and the
    # installer use.
    check(IDENTIFIER.fullmatch(package) is not None, f"'{package}' is a valid package identifier")
    for kind, manifest in manifests.items():
        check(manifest.get("PackageIdentifier") == package and manifest.get("PackageVersion") == version,
              f"the {kind} manifest is {package} {version}, the project's version",
              f"{manifest.get('PackageIdentifier')} {manifest.get('PackageVersion')}")
    check(version_file.get("DefaultLocale") == LOCALE == locale.get("PackageLocale"),
          f"the default locale is {LOCALE} in both files")
    check(nsi.defines.get("VENDOR") == publisher and nsi.defines.get("PRODUCT") == name,
          f"the installer's vendor and product are the app's {publisher} and {name}",
          f"{nsi.defines.get('VENDOR')} {nsi.defines.get('PRODUCT')}")

    entries = installer.get("Installers") or []
    if not check(isinstance(entries, list) and len(entries) == 1 and isinstance(entries[0], dict),
                 "the installer manifest has one installer"):
        return
    entry = entries[0]
    check(not set(entry) - INSTALLER_ENTRY_FIELDS, "the installer entry has only installer fields",
          str(set(entry) - INSTALLER_ENTRY_FIELDS))

    def effective(field):
        return entry.get(field, installer.get(field))

    # The file itself: the address it is published at and the hash of the one written.
    setup = dist / f"velisto-{version}-setup.exe"
    sha256 = hashlib.sha256(setup.read_bytes()).hexdigest().upper()
    check(effective("InstallerSha256") == sha256, f"InstallerSha256 is the SHA-256 of {setup.name}",
          f"{effective('InstallerSha256')} != {sha256}")
    sums = (dist / "SHA256SUMS").read_text(encoding="utf-8")
    check(f"{sha256.lower()}  {setup.name}" in sums.splitlines(), "SHA256SUMS lists the same hash")
    check(effective("InstallerUrl") == url and URL.fullmatch(url) is not None and len(url) <= 2048
          and url.endswith("/" + setup.name),
          "InstallerUrl is the configured address of the installer", f"{effective('InstallerUrl')} != {url}")
    day = datetime.datetime.fromtimestamp(epoch, tz=datetime.timezone.utc).date().isoformat()
    check(str(effective("ReleaseDate")) == day, f"ReleaseDate is the release's day {day}",
          str(effective("ReleaseDate")))

    # What the installer is: a per-user 64-bit NSIS installer that upgrades in place.
    check(effective("InstallerType") == "nullsoft", "InstallerType is nullsoft")
    check(effective("Architecture") == "x64" and (nsi.statement("Target") or "").startswith("amd64"),
          "Architecture is x64, as the installer's Target", str(nsi.statement("Target")))
    check(effective("Scope") == "user" and nsi.statement("RequestExecutionLevel") == "user"
          and (nsi.statement("InstallDir") or "").startswith("$LOCALAPPDATA\\")
          and not re.search(r"\bHKLM\b", "\n".join(nsi.code)),
          "Scope is user: the installer asks no elevation and writes only the user's folders and keys")
    check(effective("UpgradeBehavior") == "install", "UpgradeBehavior is install (an upgrade in place)")
    check(effective("MinimumOSVersion") == "10.0.0.0", "MinimumOSVersion is 10.0.0.0")
    check(effective("Platform") == ["Windows.Desktop"], "the platform is Windows.Desktop")
    check(set(effective("InstallModes") or []) == {"interactive", "silent", "silentWithProgress"},
          "every install mode is supported", str(effective("InstallModes")))
    location = (nsi.statement("InstallDir") or "").replace("$LOCALAPPDATA", "%LOCALAPPDATA%")
    check((effective("InstallationMetadata") or {}).get("DefaultInstallLocation") == location,
          f"the default install location is the script's {location}")
    uninstall_key = nsi.expand(nsi.defines.get("UNINSTALL_KEY", ""))
    product_code = uninstall_key.rsplit("\\", 1)[-1]
    check(effective("ProductCode") == product_code,
          f"ProductCode is the installer's uninstall entry {product_code}")
    arp = {"DisplayName": nsi.uninstall_value("DisplayName"), "Publisher": nsi.uninstall_value("Publisher"),
           "DisplayVersion": nsi.uninstall_value("DisplayVersion"), "ProductCode": product_code}
    entries_arp = effective("AppsAndFeaturesEntries") or []
    check(len(entries_arp) == 1 and not set(entries_arp[0]) - ARP_FIELDS and entries_arp[0] == arp,
          "the Apps & features entry is what the installer writes", f"{entries_arp} != {arp}")
    check_switches(effective, nsi)
    check_exit_codes(effective, nsi)

    # The store texts.
    check(locale.get("Publisher") == publisher and locale.get("PackageName") == name,
          f"Publisher and PackageName are {publisher} and {name}")
    check(locale.get("Moniker") == app.get("id"), f"the moniker is the app's id {app.get('id')}")
    for field, low, high in (("Publisher", 2, 256), ("PackageName", 2, 256), ("License", 3, 512),
                             ("ShortDescription", 3, 256), ("Description", 3, 10000), ("Copyright", 3, 512)):
        value = locale.get(field)
        check(isinstance(value, str) and low <= len(value) <= high, f"{field} is text of {low} to {high} characters",
              repr(value))
    tags = locale.get("Tags") or []
    check(0 < len(tags) <= 16 and len(set(tags)) == len(tags)
          and all(isinstance(t, str) and TAG.fullmatch(t) for t in tags + [locale.get("Moniker")]),
          "up to 16 distinct tags and the moniker, lower case without spaces, at most 40 characters", str(tags))
    for field in ("PublisherUrl", "PackageUrl", "PublisherSupportUrl", "LicenseUrl", "PrivacyUrl"):
        if field in locale:
            check(isinstance(locale[field], str) and URL.fullmatch(locale[field]) is not None,
                  f"{field} is an http(s) address")


if __name__ == "__main__":
    main(sys.argv)
    log(f"winget manifests: {failures} failed" if failures else "winget manifests: all passed")
    sys.exit(1 if failures else 0)
